#!/usr/bin/env bash
# Builds the editor as a web page into build/web/ (index.html, index.js, index.wasm) with Debian's
# emscripten, and serves it on http://127.0.0.1:8000/ until stopped. --no-serve only builds.
# The folder is static: copied to any web server, it works there too.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
for argument in "$@"; do
  case "$argument" in
    --no-serve) serve=0 ;;
    *) echo "usage: bash scripts/web.sh [--no-serve]" >&2; exit 2 ;;
  esac
done
command -v em++ >/dev/null || bash scripts/install-deps.sh run web
# Emscripten's JavaScript tools find acorn through NODE_PATH; the node on PATH may not be Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${CELWHEEL_JOBS:-$(nproc)}
# The application icon is drawn natively, by the editor's own drawing code.
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target render_icons >/dev/null
# The plain node as emulator: the one emscripten's cmake support picks passes a flag node 20 rejects.
bash scripts/web-deps.sh
# Built for size, across the libraries at link time: the page is downloaded by every visitor.
cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG -flto" \
  -DCMAKE_EXE_LINKER_FLAGS=-flto \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DCELWHEEL_WEB_DIR="$PWD/build/web" -DCELWHEEL_ICON_RENDERER="$PWD/build/release/render_icons" \
  >/dev/null
cmake --build build/web-build -j"$jobs" --target celwheel_web
echo "The page is in build/web/ (index.html, index.js, index.wasm, sw.js, the manifest and icons)."
if [ "$serve" = 1 ]; then
  echo "Serving it on http://127.0.0.1:8000/ (Ctrl+C stops)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
fi
