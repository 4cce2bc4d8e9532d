#!/usr/bin/env bash
# The Windows program's figures, under wine in the prefix scripts/windows-test.sh uses, beside the
# Linux build in the same run:
#   1. the size of celwheel.exe (goal under 5 MB);
#   2. start-up to the title: a scripted run that only passes the title, process start to exit,
#      the median of 20 runs (wine's server kept running, as for any program after the first);
#   3. drawing keys per second of the scripted host (400,000 moves with the pen down, less the
#      title-only run's time), under wine and on Linux, and their ratio.
# Needs build/release/celwheel and build/windows-build/celwheel.exe.
#   bash scripts/measure-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
linux=$PWD/build/release/celwheel
exe=$PWD/build/windows-build/celwheel.exe
export WINEPREFIX=$PWD/build/wine-prefix WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
wineserver -p 2>/dev/null || true  # one may be running already
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine cmd /c exit 0 >/dev/null 2>&1
python3 - "$linux" "$exe" "$work" <<'PY'
import os, random, statistics, subprocess, sys, time
linux, exe, work = sys.argv[1:]
programs = {"linux": [linux], "wine": ["wine", exe]}
print(f"celwheel.exe: {os.path.getsize(exe) / 1e6:.2f} MB (goal under 5 MB)")

def run(side, arguments):
    start = time.perf_counter()
    subprocess.run(programs[side] + arguments, cwd=work, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

with open(os.path.join(work, "title.keys"), "w") as f:
    f.write("<Enter>\n")
rng = random.Random(1)
keys = 400_000
with open(os.path.join(work, "draw.keys"), "w") as f:
    f.write("<Enter>\n" + "\n".join(rng.choice("12346789") for _ in range(keys)) + "\n")
startup = {}
for side in programs:
    times = [run(side, ["--keys", "title.keys"]) for _ in range(20)]
    startup[side] = statistics.median(times)
    print(f"start-up to the title, {side}: median {startup[side] * 1000:.1f} ms, "
          f"min {min(times) * 1000:.1f} ms")
rate = {}
for side in programs:
    best = min(run(side, ["--keys", "draw.keys"]) for _ in range(3))
    rate[side] = keys / max(best - startup[side], 1e-6)
    print(f"drawing keys per second, {side}: {rate[side]:,.0f}")
print(f"wine against Linux: {rate['wine'] / rate['linux']:.2f}")
PY
