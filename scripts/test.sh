#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer
# with GCC and with clang (warnings as errors), checks formatting and clang-tidy, checks that the
# release build (the one scripts/run.sh starts) still compiles, runs the fuzzers briefly, runs the
# whole test suite, then checks run.sh, the Debian package and the desktop files, and last builds
# the web page and runs its tests against the native program in chromium, firefox and WebKit, checks
# that its first load stays within 100 KB gzip, and last cross-builds the Windows program and tests
# it under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${CELWHEEL_JOBS:-$(nproc)}
cmake --preset dev
cmake --build build/test -j"$jobs"
cmake --preset clang >/dev/null
cmake --build build/clang -j"$jobs"
bash scripts/lint.sh build/clang
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs"
if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
ctest --test-dir build/test --output-on-failure -j"$jobs"
# run.sh, the Debian package, and the desktop files with their validators.
bash scripts/check-desktop.sh
bash scripts/web.sh --no-serve
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/run.js --native build/release/celwheel --page build/web --fixtures tests/fixtures/disk
# The first load's budget: what each engine fetches until the title, at most 100 KB gzip.
node tests/web/first_load.js --page build/web
bash scripts/windows-test.sh
