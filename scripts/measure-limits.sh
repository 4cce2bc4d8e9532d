#!/usr/bin/env bash
# Peak memory and wall time of the program against large and hostile inputs: a 50 MB key file, a
# 1 GB sparse catalogue (load and save), export of a 1 GB sparse picture file, a catalogue of 60
# million one-byte names, and refusals that must be immediate.
# Usage: scripts/measure-limits.sh [path/to/celwheel]
set -euo pipefail
bin=$(realpath "${1:-build/release/celwheel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Prints "peak_rss_kB wall_s exit_status  what".
measure() {
  local what=$1
  shift
  local report status
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  report=$(cat "$work/time.txt")
  status=$(grep -oP 'Exit status: \K\d+' <<<"$report" || echo "?")
  printf '%8s kB %7s s  status %-3s %s\n' \
    "$(grep -oP 'Maximum resident set size \(kbytes\): \K\d+' <<<"$report")" \
    "$(grep -oP 'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): \K.*' <<<"$report")" \
    "$status" "$what"
}

# A 50 MB key file of one-key drawing moves.
python3 - <<'PY'
import random
random.seed(1)
keys = "6 3 2 7 9 1 4 8 + -".split()
with open("keys50.keys", "w") as f:
    f.write("<Enter>\n")
    written = 0
    while written < 50_000_000:
        line = " ".join(random.choice(keys) for _ in range(40)) + "\n"
        f.write(line)
        written += len(line)
PY
printf '<Enter> <F1> 4 4 4 5 2 5 6 <Esc>' >load.keys
printf '<Enter> 6 6 <F1> 4 4 4 5 5 w a l k 5' >save.keys
printf '<Enter> ab*999999999' >repeat.keys

mkdir sparse commas
printf ' 1 \r\nwalk\r\n' >sparse/cwl-pics.dat
truncate -s 1G sparse/cwl-pics.dat
"$bin" --keys save.keys --snapshot picture >/dev/null
cp picture.cwl big.cwl
truncate -s 1G big.cwl
truncate -s 1G huge.keys
mkfifo in.fifo out.fifo

measure "50 MB key file ($(stat -c %s keys50.keys) bytes), the whole run" "$bin" --keys "$work/keys50.keys"
measure "1 GB sparse catalogue: load" sh -c "cd sparse && '$bin' --keys ../load.keys"
measure "1 GB sparse catalogue: save" sh -c "cd sparse && '$bin' --keys ../save.keys"
for step in load save; do
  python3 -c "open('commas/cwl-pics.dat','wb').write(b' 60000000 \r\n' + b','*60_000_000)"
  measure "60 MB catalogue of 60 million empty names: $step" sh -c "cd commas && '$bin' --keys ../$step.keys"
done
measure "export of a 1 GB sparse picture file (--png)" "$bin" export big.cwl --png out.png
measure "export of a 1 GB sparse picture file (--gif)" "$bin" export big.cwl --gif out.gif
measure "ab*999999999, 5 s of its two billion keys" timeout 5 "$bin" --keys repeat.keys
echo "refusals:"
measure "--keys of a 1 GB sparse file" "$bin" --keys huge.keys
measure "--keys /dev/zero" "$bin" --keys /dev/zero
measure "--keys - </dev/zero" sh -c "'$bin' --keys - </dev/zero"
measure "--keys a directory" "$bin" --keys .
measure "export /dev/zero" timeout 10 "$bin" export /dev/zero --png z.png
measure "export of a FIFO" timeout 10 "$bin" export in.fifo --png z.png
measure "export onto a FIFO" timeout 10 "$bin" export big.cwl --png out.fifo
