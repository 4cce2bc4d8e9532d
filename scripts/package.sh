#!/usr/bin/env bash
# Builds the Debian package from a copy of the checkout, so that nothing is written beside the tree
# or into it outside build/: writes build/deb/celwheel_VERSION-1_ARCH.deb and prints its path. Then
# the Windows zip, build/windows/celwheel-VERSION-windows-x86_64.zip (celwheel.exe, README.txt and
# LICENSE.txt with CR LF line ends), and prints its path too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" run package windows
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

# The Windows program, its icon drawn by the native render_icons.
jobs=${CELWHEEL_JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target render_icons >/dev/null
bash scripts/windows.sh
cmake --preset windows -DCELWHEEL_ICON_RENDERER="$root/build/release/render_icons" >/dev/null
cmake --build build/windows-build -j"$jobs" --target celwheel >/dev/null
zip_dir="$root/build/windows"
zip_work="$zip_dir/celwheel-$upstream"
rm -rf "$zip_work" && mkdir -p "$zip_work"
cp build/windows-build/celwheel.exe "$zip_work/"
sed 's/\r*$/\r/' README.md > "$zip_work/README.txt"
sed 's/\r*$/\r/' LICENSE > "$zip_work/LICENSE.txt"
zip_file="$zip_dir/celwheel-$upstream-windows-x86_64.zip"
rm -f "$zip_file"
(cd "$zip_work" && zip -q -X "$zip_file" celwheel.exe README.txt LICENSE.txt)
echo "$zip_file"
