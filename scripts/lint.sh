#!/usr/bin/env bash
# The style checks of the test command: every C++ file formatted as .clang-format says, and
# clang-tidy clean with .clang-tidy's checks (warnings are errors). Needs a configured clang build
# for its compile commands (scripts/test.sh makes build/clang).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/clang}"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
run-clang-tidy -p "$build" -j "${CELWHEEL_JOBS:-$(nproc)}" -quiet "$(pwd)/(src|tests|tools)/" \
  > "$build/clang-tidy.log" 2>&1 || { grep -E "warning:|error:" "$build/clang-tidy.log"; exit 1; }
echo "clang-format and clang-tidy: clean"
