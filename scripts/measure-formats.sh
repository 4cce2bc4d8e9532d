#!/usr/bin/env bash
# Sizes and times of the animated outputs, each time the median of 20 runs of the whole process:
# a ball of six frames (panels 1-6, scale 4) as GIF, WebP and APNG; then a 140-frame reel of ten
# files (scale 4) as GIF, WebP, APNG and a sheet with its JSON, with the peak memory (maximum
# resident set) of one run. The animations are drawn by the program itself, through --keys.
# Usage: scripts/measure-formats.sh [path/to/celwheel]
set -euo pipefail
bin=$(realpath "${1:-build/release/celwheel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The ball: a small ring that rolls down and to the right, leaving its trail, one panel a step.
{
  echo '<Enter> - 7*12 +'
  echo '6*4 2*4 4*4 8*4 <F1> 6*10 5 5'
  for _ in $(seq 5); do echo '- 3*4 + 6*4 2*4 4*4 8*4 <F1> 5 6 5'; done
} > ball.keys
"$bin" --keys ball.keys --snapshot ball >/dev/null
# Fourteen frames of a growing stroke, ten files of it.
{
  echo '<Enter> 3*20 <F1> 6*10 5 5'
  for _ in $(seq 13); do echo '9*2 7*3 <F1> 5 6 5'; done
} > stroke.keys
"$bin" --keys stroke.keys --snapshot stroke >/dev/null
reel=()
for i in $(seq 0 9); do cp stroke.cwl "part$i.cwl"; reel+=("part$i.cwl:1-14"); done

median_us() {
  local times=()
  for _ in $(seq 20); do
    local start end
    start=$(date +%s%N)
    "$bin" export "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 10p
}
peak_kb() {
  /usr/bin/time -f %M "$bin" export "$@" 2>&1 >/dev/null | tail -1
}

for format in gif webp apng; do
  out=ball.$format
  [ "$format" = apng ] && out=ball-anim.png
  t=$(median_us ball.cwl --$format "$out" --panels 1-6 --scale 4)
  echo "ball, 6 frames at x4, --$format: $(stat -c %s "$out") bytes, median $t us"
done
for format in gif webp apng; do
  out=reel.$format
  [ "$format" = apng ] && out=reel-anim.png
  t=$(median_us "${reel[@]}" --$format "$out" --scale 4)
  m=$(peak_kb "${reel[@]}" --$format "$out" --scale 4)
  echo "reel of 10 files, 140 frames at x4, --$format: $(stat -c %s "$out") bytes, median $t us, peak $m KB"
done
t=$(median_us "${reel[@]}" --sheet reel.png --json reel.json --columns 14 --scale 4)
m=$(peak_kb "${reel[@]}" --sheet reel.png --json reel.json --columns 14 --scale 4)
echo "reel of 10 files, 140 frames at x4, --sheet --json: $(stat -c %s reel.png) + $(stat -c %s reel.json) bytes, median $t us, peak $m KB"
