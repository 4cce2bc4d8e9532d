#!/usr/bin/env bash
# Builds the Debian package from a copy of the checkout, so that nothing is written beside the tree
# or into it outside build/: writes build/deb/celwheel_VERSION-1_ARCH.deb and prints its path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" run package
cd "$root"
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
out="$root/build/deb"
work="$out/work"
rm -rf "$work"
mkdir -p "$work/celwheel-$upstream"
tar -C "$root" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . | tar -C "$work/celwheel-$upstream" -xf -
(
  cd "$work/celwheel-$upstream"
  DEB_BUILD_OPTIONS="parallel=${CELWHEEL_JOBS:-$(nproc)} noddebs" \
    dpkg-buildpackage -b -us -uc --no-sign >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; echo "package: dpkg-buildpackage failed, see $work/build.log" >&2; exit 1; }
)
deb="celwheel_${version}_${arch}.deb"
mv "$work/$deb" "$out/$deb"
echo "$out/$deb"
