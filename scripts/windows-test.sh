#!/usr/bin/env bash
# Cross-builds the Windows program and its unit tests (scripts/windows.sh, cmake --preset windows)
# and tests them under wine, headless, in a wine prefix of their own under build/:
#   1. celwheel_tests.exe, the unit tests;
#   2. the black-box runs of tests/windows/black_box.txt, each by the Linux build
#      (build/release/celwheel, which must be built) and by celwheel.exe, whose results must be the
#      same byte for byte;
#   3. what only Windows has (tests/windows/windows_cases.sh).
# Exits non-zero when any of them fails.
#   bash scripts/windows-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CELWHEEL_JOBS:-$(nproc)}
linux=$root/build/release/celwheel
if [ ! -x "$linux" ]; then
  echo "windows-test: $linux is missing (cmake --preset release && cmake --build build/release)" >&2
  exit 1
fi
bash scripts/windows.sh
cmake --preset windows -DCELWHEEL_ICON_RENDERER="$root/build/release/render_icons" >/dev/null
cmake --build build/windows-build -j"$jobs" >/dev/null
exe=$root/build/windows-build/celwheel.exe

export WINEPREFIX=$root/build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# One server for every run, stopped at the end: each start of a program is then quick.
if ! command -v wine >/dev/null; then
  echo "windows-test: wine is not installed (scripts/install-deps.sh); celwheel.exe is built, not tested" >&2
  exit 0
fi
wineserver -p 2>/dev/null || true  # one may be running already
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's own shell starting tells a wine that works from one that cannot run here at all (no
# such package, a kernel that refuses it): then the program is built but not run, and that is
# said. Once wine runs, every failure below fails the test.
if ! wine cmd /c exit 0 >/dev/null 2>&1; then
  echo "windows-test: wine cannot run programs on this machine; celwheel.exe is built, not tested" >&2
  exit 0
fi

failures=0
fail() {
  echo "windows-test: FAIL: $*" >&2
  failures=$((failures + 1))
}

# 1. The unit tests, from the tests folder as ctest runs them.
if ! (cd tests && wine "$root/build/windows-build/tests/celwheel_tests.exe" --gtest_brief=1 \
        > "$root/build/windows-unit.log" 2>&1); then
  tail -40 "$root/build/windows-unit.log" >&2
  fail "celwheel_tests.exe (see build/windows-unit.log)"
fi

# 2. The black-box table.
runs=$root/build/windows-runs
rm -rf "$runs"
run_case() {  # SIDE PROGRAM... : runs in $runs/SIDE/$number with the case's files and keys
  local side=$1
  shift
  local folder=$runs/$side/$number
  mkdir -p "$folder"
  for file in $files; do
    [ "$file" = - ] && continue
    cp "$root/tests/fixtures/${file%%>*}" "$folder/$(basename "${file#*>}")"
  done
  [ "$keys" = - ] || printf '%b' "$keys" > "$folder/run.keys"
  local status=0
  (cd "$folder" && eval "$(printf '%q ' "$@") $arguments" >"$runs/$side.$number.out" \
      2>"$runs/$side.$number.err" </dev/null) || status=$?
  echo "$status" >> "$runs/$side.$number.out"
}
number=0
while IFS= read -r line; do
  case "$line" in '#'* | '') continue ;; esac
  number=$((number + 1))
  name=$(echo "${line%% | *}" | sed 's/ *$//')
  rest=${line#* | }
  files=${rest%% | *}
  rest=${rest#* | }
  keys=${rest%% | *}
  arguments=${rest#* | }
  run_case linux "$linux"
  run_case windows wine "$exe"
  # A status and not a word, not even the program's own message: wine did not run it (seen once
  # in many runs). Run once more, and say so; a second time fails as any difference does.
  if [ "$(cat "$runs/windows.$number.out")" != 0 ] && [ ! -s "$runs/windows.$number.err" ] &&
     [ "$(wc -l < "$runs/windows.$number.out")" = 1 ] && [ "$(wc -l < "$runs/linux.$number.out")" != 1 ]; then
    echo "windows-test: black box $number: wine ended the program without a word; run again"
    rm -rf "${runs:?}/windows/$number"
    run_case windows wine "$exe"
  fi
  differs=""
  cmp -s "$runs/linux.$number.out" "$runs/windows.$number.out" || differs="output or status"
  if [ "${name:0:1}" != "~" ] && ! cmp -s "$runs/linux.$number.err" "$runs/windows.$number.err"; then
    differs="$differs error text"
  fi
  diff -r "$runs/linux/$number" "$runs/windows/$number" >/dev/null || differs="$differs files"
  [ -z "$differs" ] || fail "black box $number, $name: $differs differ ($runs)"
done < tests/windows/black_box.txt
echo "windows-test: $number black-box runs compared"

# 3. What only Windows has.
if ! bash tests/windows/windows_cases.sh "$exe" "$linux" "$root/build/windows-cases"; then
  fail "the Windows cases"
fi

if [ "$failures" -gt 0 ]; then
  echo "windows-test: $failures failed" >&2
  exit 1
fi
echo "windows-test: the Windows program passed"
