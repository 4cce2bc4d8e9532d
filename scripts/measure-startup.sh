#!/usr/bin/env bash
# Wall time of a whole scripted run that only passes the title (process start to exit), as the
# median of 50 runs. Usage: scripts/measure-startup.sh [path/to/celwheel]
set -euo pipefail
bin=${1:-build/release/celwheel}
keys=$(mktemp)
trap 'rm -f "$keys"' EXIT
echo '<Enter>' > "$keys"
times=()
for _ in $(seq 50); do
  start=$(date +%s%N)
  "$bin" --keys "$keys"
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "title-only scripted run: median ${sorted[25]} us, min ${sorted[0]} us, max ${sorted[49]} us"
