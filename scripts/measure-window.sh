#!/usr/bin/env bash
# Idle cost of the editor window under a virtual X server: starts the editor, passes the title with
# Enter, lets it wait for keys for IDLE_S seconds (10), and reports the CPU it used in that time as
# a percentage of one core (from /proc/PID/stat) and its resident memory (VmRSS). Then takes a
# screenshot of the screen into SHOT (celwheel-window.png), sends F12 to check the window's own
# screenshot and title, and closes the window: through the window manager (Alt+F4) when openbox is
# installed, else with SIGTERM, which the editor takes as a close. Either way it must exit 0.
# Targets: below 0.5 % of a core and under 40 MB.
# Usage: scripts/measure-window.sh [path/to/celwheel] [SHOT]
# Needs xvfb-run (package xvfb), xdotool and import (imagemagick).
set -euo pipefail
bin=$(realpath "${1:-build/release/celwheel}")
shot=$(realpath -m "${2:-celwheel-window.png}")
idle_s=${IDLE_S:-10}
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
bin=$1 shot=$2 idle_s=$3
cd "$(dirname "$0")"
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  sleep 1
fi
"$bin" 2>editor.err &
pid=$!
window=$(xdotool search --sync --name '^THE CELWHEEL II$' | head -1)
sleep 0.5
xdotool key --window "$window" Return   # past the title, onto the work screen
sleep 1
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
start_cpu=$(cpu)
start_ns=$(date +%s%N)
sleep "$idle_s"
end_cpu=$(cpu)
end_ns=$(date +%s%N)
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
awk -v c=$((end_cpu - start_cpu)) -v t="$ticks" -v ns=$((end_ns - start_ns)) -v rss="$rss_kb" \
    -v th="$threads" 'BEGIN {
  printf "idle CPU: %.2f %% of a core over %.1f s (%d ticks of 1/%d s)\n", 100 * c / t / (ns / 1e9), ns / 1e9, c, t
  printf "resident memory: %.1f MB (VmRSS %d kB), %d thread(s)\n", rss / 1024, rss, th
}'
import -window root "$shot"
xdotool key --window "$window" F12
sleep 0.5
echo "window title after F12: $(xdotool getwindowname "$window")"
for f in celwheel-*.png; do [ -e "$f" ] && echo "screenshot written: $(identify "$f")"; done
if command -v openbox >/dev/null; then
  xdotool windowactivate --sync "$window" key alt+F4
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { echo "the editor did not end when its window closed"; kill -TERM "$pid"; }
  echo "closed through the window manager"
else
  kill -TERM "$pid"
fi
status=0
wait "$pid" || status=$?
echo "editor exit status after close: $status"
if [ -s editor.err ]; then sed 's/^/editor stderr: /' editor.err; fi
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/inside.sh" "$bin" "$shot" "$idle_s"
echo "screen shot: $shot"
