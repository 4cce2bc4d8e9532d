#!/usr/bin/env bash
# What only the Windows program has, run under wine (scripts/windows-test.sh sets up the prefix):
# each case a function, listed in the table at the end. Where Linux can do the same, its result
# is the measure.
#   bash tests/windows/windows_cases.sh CELWHEEL.EXE LINUX-CELWHEEL WORK-FOLDER
set -uo pipefail
exe=$1
linux=$2
work=$3
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
rm -rf "$work"
mkdir -p "$work"
failed=0

differ() { ! cmp -s "$1" "$2"; }
larger() {  # FILE FILE: the size WxH in the first is larger in both ways than the second's
  local a b
  IFS=x read -r -a a < "$1"
  IFS=x read -r -a b < "$2"
  [ "${a[0]:-0}" -gt "${b[0]:-0}" ] && [ "${a[1]:-0}" -gt "${b[1]:-0}" ]
}
check() {  # DESCRIPTION CONDITION...
  local what=$1
  shift
  if ! "$@"; then
    echo "  FAIL: $what" >&2
    failed=1
  fi
}
fresh() {  # NAME: an empty folder of its own, entered
  mkdir -p "$work/$1"
  cd "$work/$1" || exit 1
}
windows() { wine "$exe" "$@"; }
# Whether the DOS attribute letter $2 is set on file $1, as Windows' attrib shows it.
has_attribute() {
  wine cmd /c attrib "$1" 2>/dev/null | tr -d '\r' | cut -c1-12 | grep -q "$2"
}
journal_left() { compgen -G 'state/*.journal' >/dev/null; }
one_line_with() {  # FILE TEXT: FILE is one line that holds TEXT
  [ "$(wc -l < "$1")" -eq 1 ] && grep -qF -- "$2" "$1"
}

# Every byte of a classic file passes through: 0x1A (the DOS end of text) and CR LF in an animation
# file are saved back exactly, and the catalogue keeps its CR LF lines.
case_binary_round_trip() {
  fresh binary
  head -c 7 "$fixtures/disk/classic.cwl" > walk.cwl
  for _ in $(seq 2048); do printf '\032\r\n\n\r\000\377\032'; done >> walk.cwl
  printf '<Enter> <F1> 4 4 4 5 5 jump 5' > run.keys
  windows --keys run.keys walk.cwl
  check "the program ends well" [ $? -eq 0 ]
  check "jump.cwl holds walk.cwl's bytes" cmp -s walk.cwl jump.cwl
  check "the catalogue's lines end in CR LF" cmp -s cwl-pics.dat <(printf ' 1 \r\njump\r\n')
  # A catalogue that ends in the classic 0x1A byte is read, and written back without it as Linux does.
  fresh binary-eof
  cp "$fixtures/disk/classic-eof.dat" cwl-pics.dat
  printf '<Enter> <F1> 4 4 4 5 5 more 5' > run.keys
  windows --keys run.keys && cp cwl-pics.dat windows.dat
  cp "$fixtures/disk/classic-eof.dat" cwl-pics.dat
  "$linux" --keys run.keys
  check "the catalogue after 0x1A is Linux's" cmp -s cwl-pics.dat windows.dat
}

# A save over an existing file replaces it (MoveFileExW) and keeps its attributes; a read-only
# file is refused and left as it was.
case_replace() {
  fresh replace
  printf 'old' > snap.cwl
  printf '<Enter> 6*5' > run.keys
  wine cmd /c attrib +h snap.cwl >/dev/null 2>&1
  windows --keys run.keys --snapshot snap
  check "a snapshot over an existing file succeeds" [ $? -eq 0 ]
  check "the file is replaced" [ "$(stat -c %s snap.cwl)" -eq 16391 ]
  check "the replaced file keeps its hidden attribute" has_attribute snap.cwl H
  printf 'old' > snap.cwl
  wine cmd /c attrib +r snap.cwl >/dev/null 2>&1
  windows --keys run.keys --snapshot snap 2> refused.txt
  check "a read-only file is refused with status 2" [ $? -eq 2 ]
  check "in one line that says so" one_line_with refused.txt "the file is read-only"
  check "and is left as it was" [ "$(cat snap.cwl)" = old ]
  check "with no file beside it" [ "$(ls -A | sort | tr '\n' ' ')" = "refused.txt run.keys snap.cwl snap.png " ]
}

# A work folder, a file and an output with letters beyond ASCII.
case_non_ascii() {
  local folder="Ünïcødé фолдер 動畫"
  for side in windows linux; do
    fresh "non-ascii-$side"
    mkdir "$folder"
    printf '<Enter> 6 6 3 3 3 <F1> 4 4 4 5 5 walk 5' > run.keys
    local program=("$linux")
    [ $side = windows ] && program=(wine "$exe")
    "${program[@]}" --keys run.keys --snapshot "$folder/snap" "$folder" &&
      "${program[@]}" export "$folder/walk.cwl" --png "$folder/été.png" &&
      "${program[@]}" --keys run.keys --snapshot "$folder/again" "$folder/walk.cwl"
    check "$side: the runs in $folder succeed" [ $? -eq 0 ]
  done
  check "the folder's files are Linux's, byte for byte" \
    diff -r "$work/non-ascii-linux/$folder" "$work/non-ascii-windows/$folder"
  check "the save, the export and both snapshots are there" \
    [ "$(ls "$work/non-ascii-windows/$folder" | wc -l)" -eq 7 ]
}

# Names Windows cannot hold are refused, each in one line that says why, and nothing is written.
case_reserved_names() {
  fresh reserved
  cp "$fixtures/disk/classic.cwl" anim.cwl
  printf '<Enter>' > run.keys
  local name
  for name in CON PRN AUX NUL COM1 COM9 LPT1 LPT9 con.png nul.tar.png Com3.txt 'lpt2 .png' 'name.' \
              'name ' 'ab:c.png' 'a*b.png' 'a?b.png' 'a"b.png' 'a<b.png' 'a>b.png' 'a|b.png'; do
    windows export anim.cwl --png "$name" 2> refused.txt
    check "export to '$name' refused with status 2" [ $? -eq 2 ]
    check "export to '$name' says why in one line" one_line_with refused.txt "Windows"
  done
  for name in AUX com1.cwl; do
    windows --keys run.keys --snapshot "$name" 2> refused.txt
    check "a snapshot named '$name' refused with status 2" [ $? -eq 2 ]
    check "a snapshot named '$name' says why in one line" one_line_with refused.txt "Windows"
  done
  check "nothing was written" [ "$(ls -A | sort | tr '\n' ' ')" = "anim.cwl refused.txt run.keys " ]
}

# A session killed in its middle is offered back at the next start, as on Linux: the restored
# picture is the one Linux restores after the same kill.
case_journal_after_kill() {
  local keys='<Enter> 6*6 2*5 - 4*3 + 7*4 <F1> 4 5 <Esc> 9*3 '
  for side in windows linux; do
    fresh "journal-$side"
    local program=("$linux")
    [ $side = windows ] && program=(wine "$exe")
    # Keys through a pipe kept open, so the program waits for more until it is killed.
    mkfifo keys.fifo
    "${program[@]}" --keys - --journal state < keys.fifo &
    local running=$!
    exec 3> keys.fifo
    printf '%s' "$keys" >&3
    # Killed once every key has reached the journal: it has stopped growing for a second.
    local size=0 still=0 waited=0
    while [ $still -lt 5 ] && [ $waited -lt 150 ]; do
      sleep 0.2
      local now
      now=$(cat state/*.journal 2>/dev/null | wc -c)
      if [ "$now" -gt 0 ] && [ "$now" = "$size" ]; then still=$((still + 1)); else still=0; fi
      size=$now
      waited=$((waited + 1))
    done
    kill -9 "$running"
    wait "$running" 2>/dev/null
    exec 3>&-
    check "$side: the killed run left its journal" journal_left
    printf '<Enter> 5' > restore.keys
    "${program[@]}" --keys restore.keys --journal state --snapshot restored
    check "$side: the restoring run ends well" [ $? -eq 0 ]
  done
  fresh journal-fresh
  printf '<Enter>' > run.keys
  "$linux" --keys run.keys --snapshot blank
  check "something was restored" differ "$work/journal-linux/restored.cwl" blank.cwl
  check "what was restored is what Linux restores" \
    cmp -s "$work/journal-linux/restored.cwl" "$work/journal-windows/restored.cwl"
}

# --help and export's help reach standard output, and name the Windows places; --own-folder works in
# %USERPROFILE%\CELWHEEL.
case_console_and_own_folder() {
  fresh console
  windows --help > help.txt
  check "--help ends well" [ $? -eq 0 ]
  check "--help names %USERPROFILE%\\CELWHEEL" grep -qF '%USERPROFILE%\CELWHEEL' help.txt
  check "--help's lines end in LF alone" [ -z "$(grep -c $'\r' help.txt | grep -v '^0$')" ]
  windows export --help > export-help.txt
  check "export --help is printed" grep -q 'Usage: celwheel export' export-help.txt
  local own
  own="$WINEPREFIX/drive_c/users/$(id -un)/CELWHEEL"
  rm -rf "$own"
  printf '<Enter> 6 6 <F1> 4 4 4 5 5 walk 5' > run.keys
  windows --own-folder --keys run.keys
  check "--own-folder ends well" [ $? -eq 0 ]
  check "--own-folder saved in %USERPROFILE%\\CELWHEEL" [ -f "$own/walk.cwl" ]
}

# The window under a virtual X server, wine's and Linux's side by side: the keypad with NumLock off
# and on, F1 reaching the editor (its toolbar opens, no help), F12's screenshot in the work folder
# (the same picture as Linux's), Alt+Enter filling the screen, and in tool mode with work unsaved
# the close question: one close leaves the editor asking, a second ends it.
window_run() {  # SIDE: runs inside xvfb-run, in the side's folder
  local side=$1
  local program=("$linux")
  [ "$side" = windows ] && program=(wine "$exe")
  "${program[@]}" --tools 2> editor.err &
  local running=$!
  local window
  window=$(timeout 60 xdotool search --sync --name "^THE CELWHEEL II$" 2>/dev/null | head -1)
  sleep 1
  press() { xdotool key --window "$window" "$@" 2>/dev/null; sleep 0.3; }
  # The title names the pen once the editor has taken the Return, so the keys after it reach the
  # editor and not the title screen however slowly a loaded machine started the program. A Return
  # the window never saw is given once more.
  entered() { timeout "$1" xdotool search --sync --name "^THE CELWHEEL II - " >/dev/null 2>&1; }
  press Return
  entered 20 || { press Return; entered 40; } || echo "  the editor never showed its pen" >&2
  press KP_Right KP_Right KP_Right KP_Down KP_Down
  press Num_Lock
  press KP_6 KP_6 KP_3 KP_3 KP_3
  press Num_Lock
  press F1
  press F12
  local waited=0  # the screenshot is written whole under its own name, so its name is the sign
  until compgen -G 'celwheel-*.png' >/dev/null || [ $waited -ge 100 ]; do
    sleep 0.2
    waited=$((waited + 1))
  done
  mv celwheel-*.png toolbar.png 2>/dev/null
  press Escape
  if [ "$side" = windows ]; then
    xdotool getwindowgeometry "$window" 2>/dev/null | grep -o '[0-9]*x[0-9]*' > windowed.txt
    press alt+Return
    local tries=0
    # Wine takes the screen's size from the X server, or 1024x768 when it cannot tell.
    until [ -s geometry.txt ] && ! cmp -s geometry.txt windowed.txt || [ $tries -ge 25 ]; do
      sleep 0.2
      xdotool getwindowgeometry "$window" 2>/dev/null | grep -o '[0-9]*x[0-9]*' > geometry.txt
      tries=$((tries + 1))
    done
    press alt+Return
    press alt+F4
    sleep 1
    kill -0 "$running" 2>/dev/null && echo asked > asked.txt
    press alt+F4
  else
    kill -TERM "$running"
  fi
  waited=0
  while kill -0 "$running" 2>/dev/null && [ $waited -lt 50 ]; do sleep 0.2; waited=$((waited + 1)); done
  kill -0 "$running" 2>/dev/null && kill -9 "$running"
  wait "$running"
  echo $? > status.txt
}
case_window() {
  if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "  FAIL: the window case needs xvfb-run and xdotool (scripts/install-deps.sh)" >&2
    failed=1
    return
  fi
  local side
  for side in windows linux; do
    fresh "window-$side"
    SIDE=$side EXE=$exe LINUX=$linux xvfb-run -a -s '-screen 0 1280x800x24' \
      bash -c "$(declare -f window_run); exe=\$EXE linux=\$LINUX window_run \$SIDE"
  done
  cd "$work" || exit 1
  check "F12 wrote a screenshot with the toolbar open" [ -s window-windows/toolbar.png ]
  check "the keypad, F1 and the screenshot are Linux's, pixel for pixel" \
    cmp -s window-windows/toolbar.png window-linux/toolbar.png
  check "Alt+Enter makes the window the screen's size, larger every way" \
    larger window-windows/geometry.txt window-windows/windowed.txt
  check "the first close asks" [ -f window-windows/asked.txt ]
  check "the second close ends the editor well" grep -qx 0 window-windows/status.txt
}

cases=(case_binary_round_trip case_replace case_non_ascii case_reserved_names
       case_journal_after_kill case_console_and_own_folder case_window)
for case in "${cases[@]}"; do
  echo "windows case: ${case#case_}"
  "$case"
done
exit $failed
