#!/usr/bin/env bash
# The journal's two whole-program figures:
#  1. drawing keys per second of a scripted run, without a journal and with --journal, in the
#     classic program and in tool mode (best of five runs each, less a title-only run);
#  2. crash recovery: a random drawing session typed into a pipe at about a key a millisecond, the
#     program killed with SIGKILL at TRIALS random moments, started again with "Restore Unsaved
#     Work?" answered Yes, and the restored graphics memory compared with the memory after the last
#     key the program had read before the kill or the one before it (each from a run of those keys
#     alone; keys still in the pipe at the kill were never read). The cursor arrow is taken off both
#     before they are compared. A restore that matches a key further back is counted as short of
#     keys; one that matches none of the last 64 is damaged.
#
#   scripts/measure-journal.sh [BUILD_DIR] [TRIALS]   (default build/release, 1000; built if missing;
#                                                     TRIALS 0 measures the rates alone)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
trials=${2:-1000}
if [[ ! -x $build/celwheel ]]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j"$(nproc)" --target celwheel >/dev/null 2>&1
fi
program=$(realpath "$build/celwheel")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$program" "$work" "$trials" <<'PYTHON'
import concurrent.futures
import fcntl
import os
import random
import shutil
import subprocess
import sys
import termios
import time

program, work, trials = sys.argv[1], sys.argv[2], int(sys.argv[3])

# ---- 1. keys per second

def drawing_keys(count, seed):
    """Moves with the pen down and a colour change now and then, so most moves change a pixel."""
    rng = random.Random(seed)
    keys, first = ["<Enter>"], True
    for n in range(count):
        if n % 97 == 0:
            keys.append("<F1> 6*15 5 <Esc>" if first else "<F1> 5 <Esc>")
            first = False
        keys.append(rng.choice("12346789"))
    return "\n".join(keys) + "\n"

def best_time(arguments, cwd, repeats=5):
    best = None
    for _ in range(repeats):
        shutil.rmtree(os.path.join(cwd, "state"), ignore_errors=True)
        start = time.perf_counter()
        subprocess.run([program] + arguments, cwd=cwd, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best

rate_dir = os.path.join(work, "rate")
os.makedirs(rate_dir)
keys = 400_000
with open(os.path.join(rate_dir, "draw.keys"), "w") as f:
    f.write(drawing_keys(keys, 1))
with open(os.path.join(rate_dir, "title.keys"), "w") as f:
    f.write("<Enter>\n")
print(f"{'mode':<8} {'journal':<8} {'keys/s':>12} {'vs none':>8}")
for mode in ([], ["--tools"]):
    startup = best_time(["--keys", "title.keys"] + mode, rate_dir)
    rates = {}
    for journal in ([], ["--journal", "state"]):
        seconds = best_time(["--keys", "draw.keys"] + mode + journal, rate_dir) - startup
        rates[bool(journal)] = keys / seconds
    for journal in (False, True):
        print(f"{'tools' if mode else 'classic':<8} {'yes' if journal else 'no':<8} "
              f"{rates[journal]:>12,.0f} {rates[journal] / rates[False]:>8.2f}")

# ---- 2. crash recovery

MOVES = {"7": (-1, -1), "8": (0, -1), "9": (1, -1), "4": (-1, 0), "6": (1, 0),
         "1": (-1, 1), "2": (0, 1), "3": (1, 1)}
ARROW = [(1, 1), (2, 1), (3, 1), (4, 1), (1, 2), (2, 2), (1, 3), (3, 3), (1, 4), (4, 4),
         (5, 5), (6, 6)]

def session(length, seed):
    rng = random.Random(seed)
    out = []
    for _ in range(length):
        r = rng.random()
        out.append(rng.choice("+-") if r < 0.04 else ("5" if r < 0.05 else rng.choice("12346789")))
    return out

def cursor_after(tokens):
    """Where the cursor arrow is after drawing-loop keys: the only thing taken off a snapshot."""
    x, y = 160, 100
    for key in tokens:
        if key in MOVES:
            dx, dy = MOVES[key]
            x, y = x + dx, y + dy
            if x < 131: x = 189
            if x > 189: x = 131
            if y < 71: y = 129
            if y > 129: y = 71
    return x, y

def without_arrow(image, at):
    image = bytearray(image)
    for ax, ay in ARROW:
        x, y = at[0] + ax, at[1] + ay
        offset = (y % 2) * 8192 + (y // 2) * 80 + x // 4
        image[offset] ^= 3 << (6 - 2 * (x % 4))
    return bytes(image)

def snapshot(cwd, keys_text, extra, name):
    path = os.path.join(cwd, name + ".keys")
    with open(path, "w") as f:
        f.write(keys_text)
    result = subprocess.run([program, "--keys", path, "--snapshot", os.path.join(cwd, name)] + extra,
                            cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    with open(os.path.join(cwd, name + ".cwl"), "rb") as f:
        return f.read()[7:], result.stderr

def trial(number):
    rng = random.Random(1000 + number)
    folder = os.path.join(work, f"trial{number}")
    state = os.path.join(folder, "state")
    os.makedirs(state)
    mode = ["--tools"] if number % 2 == 0 else []
    keys = session(3000, number)
    kill_after = rng.uniform(0.02, 1.5)
    proc = subprocess.Popen([program, "--keys", "-", "--journal", state] + mode, cwd=folder,
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    written = ["<Enter>"]
    proc.stdin.write(b"<Enter>\n")
    proc.stdin.flush()
    start = time.perf_counter()
    for key in keys:
        time.sleep(0.001)
        proc.stdin.write(key.encode() + b"\n")
        proc.stdin.flush()
        written.append(key)
        if time.perf_counter() - start >= kill_after:
            break
    time.sleep(rng.uniform(0, 0.001))  # anywhere in the handling of the last key
    # Keys still in the pipe at the kill were never read: a restore short of them lost nothing.
    pending = bytearray(4)
    fcntl.ioctl(proc.stdin.fileno(), termios.FIONREAD, pending)
    unread = int.from_bytes(pending, sys.byteorder)
    unread_keys = b"".join(k.encode() + b"\n" for k in written)[-unread:].count(b"\n") if unread else 0
    proc.kill()
    proc.wait()
    try:
        proc.stdin.close()
    except BrokenPipeError:
        pass
    restored, notes = snapshot(folder, "<Enter> 5\n", ["--journal", state] + mode, "restored")
    restored = without_arrow(restored, (160, 100))
    outcome = ("damaged", len(written), 0)
    # The last key written or the one before; failing those, a key further back (a loaded machine
    # may not have read or finished the last few), which counts as behind, not as restored.
    for taken in range(len(written), max(0, len(written) - 64), -1):
        tokens = written[:taken]
        expected, _ = snapshot(folder, "\n".join(tokens) + "\n", mode, "expected")
        if restored == without_arrow(expected, cursor_after(tokens[1:])):
            # Keys the program had read from the pipe after the one restored.
            read_after = len(written) - taken - unread_keys
            outcome = ("restored" if read_after <= 1 else "behind", taken, unread_keys)
            break
    shutil.rmtree(folder)
    return outcome[0], outcome[1], outcome[2], notes

def recover(trials):
    workers = min(8, os.cpu_count() or 2)
    outcomes = {"restored": 0, "behind": 0, "damaged": 0}
    notes_seen = 0
    keys_taken = []
    still_unread = 0  # restores with keys left unread in the pipe at the kill
    begun = time.perf_counter()
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for outcome, taken, unread_keys, notes in pool.map(trial, range(trials)):
            outcomes[outcome] += 1
            still_unread += 1 if outcome == "restored" and unread_keys > 0 else 0
            keys_taken.append(taken)
            notes_seen += 1 if notes.strip() else 0
    print(f"crash recovery: {outcomes['restored']} of {trials} restored to the last key read or the "
          f"one before ({still_unread} of them with keys still unread in the pipe), "
          f"{outcomes['behind']} short of keys the program had read, {outcomes['damaged']} "
          f"damaged, {notes_seen} with a note on standard error; keys before the kill "
          f"{min(keys_taken)}..{max(keys_taken)} (median {sorted(keys_taken)[len(keys_taken) // 2]}); "
          f"{time.perf_counter() - begun:.0f} s with {workers} at once")

if trials > 0:
    recover(trials)
PYTHON
echo "command: $0 $build $trials"
