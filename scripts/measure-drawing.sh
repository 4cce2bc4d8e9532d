#!/usr/bin/env bash
# Drawing keys per second of the scripted host: 3 M pen-down moves as one process, less a
# title-only run (best of three each), in the classic program and in tool mode, each without and
# with --journal. Both the wall time and the processor time (user and system) are given: on a
# machine shared with other work the processor time is the steadier figure.
#   scripts/measure-drawing.sh [path/to/celwheel] [KEYS]   (default build/release/celwheel, 3000000)
set -euo pipefail
bin=$(realpath "${1:-build/release/celwheel}")
keys=${2:-3000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Eight directions in turn with the pen down, so the cursor wraps and plots all over the edit cell.
per=$(( keys / 8 ))
keys=$(( per * 8 ))
{
  echo '<Enter> +'
  echo "6*$per 3*$per 2*$per 7*$per 9*$per 1*$per 4*$per 8*$per"
} > draw.keys
echo '<Enter>' > title.keys

# The best wall and processor times of three runs, in milliseconds: "WALL CPU".
best() {
  local wall='' cpu=''
  for _ in 1 2 3; do
    rm -rf state
    /usr/bin/time -f '%e %U %S' -o times "$bin" "$@" >/dev/null 2>&1
    read -r w u s < times
    local w_ms c_ms
    w_ms=$(awk -v w="$w" 'BEGIN { printf "%d", w * 1000 }')
    c_ms=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%d", (u + s) * 1000 }')
    if [[ -z $wall || $w_ms -lt $wall ]]; then wall=$w_ms; fi
    if [[ -z $cpu || $c_ms -lt $cpu ]]; then cpu=$c_ms; fi
  done
  echo "$wall $cpu"
}

printf '%-8s %-8s %14s %14s\n' mode journal 'keys/s (wall)' 'keys/s (cpu)'
for mode in classic tools; do
  extra=()
  [[ $mode == tools ]] && extra=(--tools)
  read -r title_wall title_cpu < <(best --keys title.keys "${extra[@]}")
  for journal in no yes; do
    more=("${extra[@]}")
    [[ $journal == yes ]] && more+=(--journal state)
    read -r wall cpu < <(best --keys draw.keys "${more[@]}")
    printf '%-8s %-8s %14d %14d\n' "$mode" "$journal" \
      $(( keys * 1000 / (wall - title_wall > 0 ? wall - title_wall : 1) )) \
      $(( keys * 1000 / (cpu - title_cpu > 0 ? cpu - title_cpu : 1) ))
  done
done
