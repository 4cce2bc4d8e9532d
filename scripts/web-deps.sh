#!/usr/bin/env bash
# Builds zlib, libpng, giflib and libwebp for the web page with Debian's emscripten, from Debian's own source
# packages (emscripten's ports are fetched from elsewhere, which this project does not do). The
# sources come through `apt-get source` with a source list and package lists of the project's own
# under build/web-deps/apt, so the machine's apt sources stay as they are. Installs headers and
# static libraries into build/web-deps/prefix; a second run builds only what is not there yet.
#   bash scripts/web-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$PWD/build/web-deps
prefix=$deps/prefix
built() { [ -f "$prefix/lib/$1" ]; }
if built libgif.a && built libpng16.a && built libz.a && built libwebpmux.a; then
  exit 0
fi
command -v emcc >/dev/null || bash scripts/install-deps.sh run web
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${CELWHEEL_JOBS:-$(nproc)}

apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$deps/src"
# The release the machine runs, as its own apt sources name it.
. /etc/os-release
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main" \
  > "$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_options[@]}" -qq update
rm -rf "$deps/src" && mkdir -p "$deps/src"
(cd "$deps/src" && apt-get "${apt_options[@]}" -qq source zlib libpng1.6 giflib libwebp >/dev/null)
source_of() {
  find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1
}
mkdir -p "$prefix/include" "$prefix/lib"

# zlib: its own configure, a static library only.
zlib=$(source_of zlib)
# Built for size: they are part of what the page's visitors download.
built libz.a || (cd "$zlib" && CHOST= CFLAGS=-Os emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)

# libpng: its CMake build against that zlib, no tools, no tests.
png=$(source_of libpng1.6)
built libpng16.a || {
emcmake cmake -S "$png" -B "$deps/build/png" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY= >/dev/null
cmake --build "$deps/build/png" -j"$jobs" >/dev/null
cmake --install "$deps/build/png" >/dev/null
}

# giflib: the library's sources as its Makefile lists them.
gif=$(source_of giflib)
built libgif.a || {
mkdir -p "$deps/build/gif"
for source in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  emcc -Os -c "$gif/$source.c" -o "$deps/build/gif/$source.o"
done
emar rcs "$prefix/lib/libgif.a" "$deps/build/gif"/*.o
cp "$gif/gif_lib.h" "$prefix/include/"
}

# libwebp: its CMake build, the encoder and the animation encoder (libwebpmux) only, one thread.
webp=$(source_of libwebp)
built libwebpmux.a || {
emcmake cmake -S "$webp" -B "$deps/build/webp" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON \
  >/dev/null
cmake --build "$deps/build/webp" -j"$jobs" >/dev/null
cmake --install "$deps/build/webp" >/dev/null
}
echo "zlib, libpng, giflib and libwebp for the page are in $prefix"
