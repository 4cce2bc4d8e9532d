#!/usr/bin/env bash
# Wall time of `celwheel import` as a whole process (start to exit) for a 14-frame sprite sheet and
# a 14-frame GIF, each the median of 50 runs. The pictures are made by the program itself: a
# scripted run drops a growing stroke into all 14 panels, and export writes the sheet and the GIF.
# Usage: scripts/measure-import.sh [path/to/celwheel]
set -euo pipefail
bin=$(realpath "${1:-build/release/celwheel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  echo '<Enter> 3*20 <F1> 6*10 5 5'
  for _ in $(seq 13); do echo '9*2 7*3 <F1> 5 6 5'; done
} > keys
"$bin" --keys keys --snapshot screen
"$bin" export screen.cwl --sheet sheet.png --panels 1-14
"$bin" export screen.cwl --gif anim.gif --panels 1-14 --palette 0 --background 9

measure() {
  local label=$1
  shift
  local times=()
  for _ in $(seq 50); do
    local start end
    start=$(date +%s%N)
    "$bin" import --replace "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "$label: median ${sorted[25]} us, min ${sorted[0]} us, max ${sorted[49]} us"
}
measure "import of a 14-frame sheet" --sheet sheet.png out.cwl
# The GIF's colours are not the default palette's, so every pixel goes through the nearest match.
measure "import of a 14-frame GIF (nearest colours)" --gif anim.gif out.cwl
