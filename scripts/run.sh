#!/usr/bin/env bash
# Builds the editor (release) in the checkout and starts it in a window in the caller's folder, where
# it keeps its catalogue, animations and screenshots; any arguments go to the program. Only what
# building and running need is installed (the test command installs the rest).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" run
# The benchmarks need the test group's packages; without them the release build leaves them out.
bench=()
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed" ||
  bench=(-DCELWHEEL_BENCH=OFF)
(cd "$root" && cmake --preset release "${bench[@]}" >/dev/null)
cmake --build "$root/build/release" -j"${CELWHEEL_JOBS:-$(nproc)}" --target celwheel
program="$root/build/release/celwheel"
echo "celwheel: the program is $program" >&2
case ":$PATH:" in
  *":$root/build/release:"*) ;;
  *) echo "celwheel: to run \`celwheel export\` and \`celwheel import\` from any folder:" \
          "export PATH=\"$root/build/release:\$PATH\"" >&2 ;;
esac
exec "$program" "$@"
