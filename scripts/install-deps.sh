#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need (as root, or with sudo).
#   install-deps.sh [GROUP...]   run, test, package, desktop, web, windows; all of them by default
# `run` is what building and running the editor need (scripts/run.sh); the test command and CI
# install everything.
set -euo pipefail
# run: building the release program and running it in a window.
run=(build-essential cmake pkg-config zlib1g-dev console-setup-linux
     libsdl2-dev libpng-dev libgif-dev libcli11-dev libwebp-dev nlohmann-json3-dev)
# test: the sanitizer and clang builds, lint, tests, benchmarks, window tests and measurements.
test=(git clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev libbenchmark-dev
      xvfb xauth xdotool x11-utils time)
# package: the Debian package and its check.
package=(debhelper dpkg-dev fakeroot lintian)
# desktop: checking the installed desktop files.
desktop=(desktop-file-utils appstream libxml2-utils shared-mime-info libglib2.0-bin file)
# web: the page and its browser tests.
web=(emscripten node-acorn node-terser chromium firefox-esr webkit2gtk-driver python3)
# windows: cross-building the Windows program and its zip, and wine to test it (its window under
# the test group's Xvfb).
windows=(g++-mingw-w64-x86-64-posix dpkg-dev wine wine64 zip)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(run test package desktop web windows)
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    desktop) packages+=("${desktop[@]}") ;;
    web) packages+=("${web[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) echo "install-deps.sh: no group $group (run, test, package, desktop, web or windows)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser tests' tooling comes through npm; a node installed some other way is used as it is.
if [[ " ${groups[*]} " == *" web "* ]]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
