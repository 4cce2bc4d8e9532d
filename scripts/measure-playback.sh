#!/usr/bin/env bash
# How long playback really takes with a delay step of 1 ms, against its nominal time of
# (2000 + frames x frameDelay + 2000) steps, and how much CPU the program uses meanwhile.
# Each setting runs twice through the scripted host: once with real 1 ms steps and once with
# 0 us steps; the difference is the time and CPU the waits cost, without start-up and prompts
# (no_wait_s is the whole run with 0 us steps: start-up, prompts and drawing the frames).
#
#   scripts/measure-playback.sh [BUILD_DIR]     (default build/release, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [[ ! -x $build/celwheel ]]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j"$(nproc)" --target celwheel >/dev/null 2>&1
fi
program=$build/celwheel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Keys: title, toolbar on slot 19, the range start..14, then repeat and delay stepped up from 0.
keys_for() {
  local start=$1 repeat=$2 delay=$3
  printf '<Enter> <F1> 4*6 5 6*%d 5 4 5 6*%d 5 6*%d 5\n' $((start - 1)) "$repeat" "$delay"
}

# Prints "wall_s cpu_s" for one run.
timed_run() {
  local keys=$1 step_us=$2 out TIMEFORMAT='%3R %3U %3S'
  out=$( { time "$program" --keys "$keys" --delay-step-us "$step_us" >/dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$out"
}

printf '%-6s %-6s %-6s %-7s %-10s %-10s %-7s %-9s %s\n' range repeat delay frames nominal_s \
  played_s ratio idle_cpu no_wait_s
for setting in "1 0 100" "1 9 10" "1 99 1" "13 1999 0" "1 0 0"; do
  read -r start repeat delay <<<"$setting"
  frames=$(((14 - start + 1) * (repeat + 1)))
  nominal_steps=$((2000 + frames * delay + 2000))
  keys_for "$start" "$repeat" "$delay" >"$work/keys"
  read -r wall cpu <<<"$(timed_run "$work/keys" 1000)"
  read -r wall0 cpu0 <<<"$(timed_run "$work/keys" 0)"
  awk -v w="$wall" -v c="$cpu" -v w0="$wall0" -v c0="$cpu0" -v n="$nominal_steps" \
      -v r="$start-14" -v rep="$repeat" -v d="$delay" -v f="$frames" 'BEGIN {
    played = w - w0; nominal = n / 1000.0; cpu = 0
    if (played > 0) cpu = 100 * (c - c0) / played
    printf "%-6s %-6s %-6s %-7s %-10.3f %-10.3f %-7.3f %-9s %.3f\n", r, rep, d, f, nominal, played,
      played / nominal, sprintf("%.1f%%", cpu), w0
  }'
done
echo "command: $0 $build   (celwheel --keys FILE --delay-step-us 1000, minus the same with 0)"
