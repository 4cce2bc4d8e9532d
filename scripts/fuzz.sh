#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short, bounded time, seeded with the
# disk fixtures. Usage: scripts/fuzz.sh [seconds per target, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCELWHEEL_FUZZ=ON -DCELWHEEL_TESTS=OFF -DCELWHEEL_BENCH=OFF >/dev/null
cmake --build "$build" -j"${CELWHEEL_JOBS:-$(nproc)}" --target catalogue_fuzz screen_image_fuzz

fixtures=tests/fixtures/disk
run() {
  local target="$1" pattern="$2"
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp $fixtures/$pattern "$corpus/"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$corpus"
}
run catalogue_fuzz '*.dat'
run screen_image_fuzz '*.cwl'
