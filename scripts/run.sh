#!/usr/bin/env bash
# Builds the editor (release) and starts it in a window; any arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCELWHEEL_TESTS=OFF -DCELWHEEL_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target celwheel
exec build/release/celwheel "$@"
