#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short, bounded time and within a
# memory limit, seeded with the disk fixtures, the key scripts in fuzz/key_scripts and the small
# PNGs and GIFs of the picture fixtures and fuzz/pictures (exports of the classic fixture, GIFs
# made by hand), the journals in fuzz/journals (left by runs of the program killed unsaved) and the
# sheet layouts in fuzz/layouts (an export's JSON and a packer's trimmed frame).
# Usage: scripts/fuzz.sh [seconds per target, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build" -j"${CELWHEEL_JOBS:-$(nproc)}" --target catalogue_fuzz screen_image_fuzz \
  key_script_fuzz picture_import_fuzz journal_fuzz sheet_layout_fuzz

# Well above what any input of max_len needs; a reader that grows with a repeat count hits it.
memory_mb=512
run() {
  local target="$1" seeds="$2" memory="${3:-$memory_mb}" length="${4:-20000}"
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp $seeds "$corpus/"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$length" -rss_limit_mb="$memory" \
    -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus"
}
run catalogue_fuzz 'tests/fixtures/disk/*.dat'
run screen_image_fuzz 'tests/fixtures/disk/*.cwl'
run key_script_fuzz 'fuzz/key_scripts/*.keys'
# A few bytes may declare a picture of the 16 Mi pixels import allows, a canvas of 64 MiB that a
# GIF keeps twice and a PNG reads through a second buffer, besides the sanitizer's quarantine.
run picture_import_fuzz 'tests/fixtures/pictures/tiny.* fuzz/pictures/*' 1024
# A journal's base holds three pictures of 16 KiB; the seeds are some 34 KB.
run journal_fuzz 'fuzz/journals/*.journal' "$memory_mb" 65536
run sheet_layout_fuzz 'fuzz/layouts/*.json'
