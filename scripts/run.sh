#!/usr/bin/env bash
# Builds the editor (release) in the checkout and starts it in a window in the caller's folder, where
# it keeps its catalogue, animations and screenshots; any arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset release >/dev/null)
cmake --build "$root/build/release" -j"${CELWHEEL_JOBS:-$(nproc)}" --target celwheel
exec "$root/build/release/celwheel" "$@"
