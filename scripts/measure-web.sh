#!/usr/bin/env bash
# Figures of the web page: its transfer size (gzip) and, in headless chromium, load to title,
# drawing keys per second (bursts typed inside the page, key events one and fifteen a wait) against
# the native scripted host, idle CPU and playback time; then in chromium, firefox and WebKit, load
# to title, what the first load fetches until the title, key event to canvas, and the first export
# with the export module's fetch, online and offline.
#   scripts/measure-web.sh     (builds build/web and build/release when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.wasm ] || bash scripts/web.sh --no-serve >/dev/null
if [ ! -x build/release/celwheel ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j"${CELWHEEL_JOBS:-$(nproc)}" --target celwheel >/dev/null
fi
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
total=0
for file in $(find build/web -type f | sort); do
  size=$(gzip -9 -c "$file" | wc -c)
  total=$((total + size))
  printf 'gzip -9 %-24s %7d bytes (%d raw)\n' "$file" "$size" "$(stat -c %s "$file")"
done
awk -v t="$total" 'BEGIN { printf "transfer size of every file of the page: %d bytes (%.1f KB)\n", t, t / 1024 }'
node tests/web/measure.js --native build/release/celwheel --page build/web
node tests/web/measure_engines.js --page build/web
