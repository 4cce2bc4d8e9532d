#!/usr/bin/env bash
# Checks what the editor gives a desktop: scripts/run.sh works in the caller's folder; the Debian
# package builds, passes lintian, holds every file in its place and runs from a temporary root, its
# window's class matching the desktop entry; its desktop entry, metainfo and MIME type pass their
# validators, and the MIME type knows animation files by name and by content. Usage: scripts/check-desktop.sh (from scripts/test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "check-desktop: FAIL: $*" >&2
  failures=$((failures + 1))
}
app_id=io.github.celwheel.Celwheel
save_keys='<Enter> 6 6 3 3 3 - 2 2 + 9 <F1> 4 4 4 5 5 walk 5'

# run.sh builds in the checkout but leaves the editor's files in the folder it was started from.
mkdir "$work/caller"
(cd "$work/caller" && echo "$save_keys" | bash "$root/scripts/run.sh" --keys - >"$work/run.log" 2>&1) ||
  fail "run.sh --keys ended with status $? ($(tail -1 "$work/run.log"))"
for f in cwl-pics.dat walk.cwl; do
  [[ -f $work/caller/$f ]] || fail "run.sh left no $f in the caller's folder"
  [[ ! -e $root/$f ]] || fail "run.sh wrote $f into the checkout"
done

# The package, from a copy of the tree.
deb=$(bash "$root/scripts/package.sh" | grep '\.deb$' | tail -1)
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" ||
  fail "lintian reports errors or warnings on $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libpng16 libgif; do
  [[ $depends == *"$lib"* ]] || fail "Depends has no $lib (from the binary's libraries): $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/bin/celwheel /usr/share/man/man1/celwheel.1.gz
  "/usr/share/applications/$app_id.desktop" /usr/share/mime/packages/celwheel.xml
  /usr/share/thumbnailers/celwheel.thumbnailer "/usr/share/metainfo/$app_id.metainfo.xml"
  /usr/share/doc/celwheel/copyright)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do grep -qxF "$f" "$work/files" || fail "the package has no $f"; done

# Installed into a temporary root, it runs from there.
dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin/celwheel
upstream=$(cd "$root" && dpkg-parsechangelog -S Version)
upstream=${upstream%-*}
[[ $("$bin" --version) == "celwheel $upstream" ]] || fail "installed --version says '$("$bin" --version)'"
mkdir "$work/installed"
(cd "$work/installed" && echo "$save_keys" | "$bin" --keys - --snapshot shot.png) ||
  fail "installed scripted run ended with status $?"
for f in cwl-pics.dat walk.cwl shot.png shot.cwl; do
  [[ -f $work/installed/$f ]] || fail "the installed scripted run wrote no $f"
done

# The window's class is the one the desktop entry names, so that docks match the window to its
# launcher: the installed program's real window under Xvfb, asked through xprop.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$app_id.desktop")
[[ -n $wm_class ]] || fail "the desktop entry has no StartupWMClass"
cat >"$work/wm-class.sh" <<'INSIDE'
#!/usr/bin/env bash
# Inside Xvfb: start the editor, wait for its window, print the window's WM_CLASS, end the editor.
"$1" "$2" >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^THE CELWHEEL II$' | head -1)
[[ -n $window ]] && xprop -id "$window" WM_CLASS
kill "$pid"
wait "$pid" || true
INSIDE
seen=$(xvfb-run -a bash "$work/wm-class.sh" "$bin" "$work/installed" 2>&1) || true
[[ $seen == "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]] ||
  fail "the window's WM_CLASS is '$seen', the desktop entry's StartupWMClass '$wm_class'"

# The menu entry starts tool mode and its action the classic program: the installed program run
# with each Exec line's options, on keys that draw a stroke and undo it, leaves the stroke only in
# the classic program.
entry=$work/root/usr/share/applications/$app_id.desktop
mapfile -t execs < <(sed -n 's/^Exec=//p' "$entry")
[[ ${#execs[@]} == 2 ]] || fail "the desktop entry has ${#execs[@]} Exec lines, not the entry's and the action's"
grep -qx 'Actions=classic;' "$entry" || fail "the desktop entry has no classic action"
mkdir -p "$work/home"
run_exec() { # Exec line, snapshot name: runs it on the undo keys in its own folder
  local options=${1#celwheel }
  options=${options% %f}
  echo '<Enter> - 6*3 + 4*3 <Ctrl+Z>' |
    HOME=$work/home "$bin" $options --keys - --snapshot "$work/$2" || fail "Exec=$1 ended with $?"
}
run_exec "${execs[0]}" menu
run_exec "${execs[1]}" classic
echo '<Enter>' | "$bin" --keys - --snapshot "$work/untouched"
cmp -s "$work/menu.cwl" "$work/untouched.cwl" || fail "the menu entry (${execs[0]}) does not undo"
cmp -s "$work/classic.cwl" "$work/untouched.cwl" && fail "the classic action (${execs[1]}) undoes"
[[ ${execs[0]} == *--tools* && ${execs[1]} != *--tools* ]] || fail "Exec lines: ${execs[*]}"

# The icons are the sizes their folders say.
for size in 16 32 48 64 128 256; do
  icon=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "$icon is $(file -b "$icon")"
done

# The thumbnailer entry, run as a file manager runs it (%i the file, %o the PNG, %s the size).
thumbnailer=$work/root/usr/share/thumbnailers/celwheel.thumbnailer
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[[ $exec_line == "celwheel export %i --thumbnail %o --size %s" ]] || fail "thumbnailer Exec=$exec_line"
grep -qx 'MimeType=application/x-celwheel-animation;' "$thumbnailer" || fail "thumbnailer MimeType"
command=${exec_line/#celwheel/$bin}
command=${command/\%i/$work/installed/walk.cwl}
command=${command/\%o/$work/thumb.png}
command=${command/\%s/128}
$command || fail "the thumbnailer command ended with status $?"
# walk.cwl has its drawing in the edit cell only, which then fills the square.
[[ $(file -b "$work/thumb.png") == "PNG image data, 128 x 128,"* ]] ||
  fail "the thumbnail is $(file -b "$work/thumb.png" 2>&1)"

# The installed files pass their validators.
share=$work/root/usr/share
desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
# shared-mime-info ships no schema for its package files: xmllint checks the XML, and
# update-mime-database, which refuses what it cannot use, checks the rest.
xmllint --noout "$share/mime/packages/celwheel.xml" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "xmllint"
mkdir -p "$work/data/mime/packages"
cp "$share/mime/packages/celwheel.xml" "$work/data/mime/packages/"
XDG_DATA_DIRS="$work/data" update-mime-database "$work/data/mime" ||
  fail "update-mime-database refuses the MIME type"

# Known by name in any case, and by its first bytes under any name.
head -c 16391 "$root/tests/fixtures/disk/classic.cwl" >"$work/animation-without-suffix"
printf 'plain text\n' >"$work/NAMED.CWL"
printf 'plain text\n' >"$work/notes.txt"
content_type() {
  XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data:/usr/share" \
    gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'
}
for f in animation-without-suffix NAMED.CWL; do
  [[ $(content_type "$work/$f") == application/x-celwheel-animation ]] ||
    fail "$f is taken for $(content_type "$work/$f")"
done
[[ $(content_type "$work/notes.txt") != application/x-celwheel-animation ]] ||
  fail "a text file is taken for an animation"

if ((failures > 0)); then
  echo "check-desktop: $failures check(s) failed" >&2
  exit 1
fi
echo "check-desktop: all checks passed ($deb)"
