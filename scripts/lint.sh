#!/usr/bin/env bash
# The style checks of the test command: no include that climbs with "..", no conflict marker left
# by a merge, every C++ file formatted as .clang-format says, and clang-tidy clean with
# .clang-tidy's checks (warnings are errors). Needs a configured clang build for its compile
# commands (scripts/test.sh makes build/clang).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/clang}"
# A relative include finds a file past the include roots, so a layer could reach one above it.
if grep -rnE --include='*.cpp' --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\./' src tests bench fuzz tools; then
  echo 'lint: an include climbs with ".."; name the file from its layer ("layer/file.h")' >&2
  exit 1
fi
# A merge left half done must not reach a commit.
if git grep -nE '^(<<<<<<<|>>>>>>>) ' -- . ':!*.png' ':!*.cwl' ':!*.gif'; then
  echo 'lint: merge conflict markers are left in the files above' >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
run-clang-tidy -p "$build" -j "${CELWHEEL_JOBS:-$(nproc)}" -quiet "$(pwd)/(src|tests|tools)/" \
  > "$build/clang-tidy.log" 2>&1 || { grep -E "warning:|error:" "$build/clang-tidy.log"; exit 1; }
echo "clang-format and clang-tidy: clean"
