#!/usr/bin/env bash
# Builds zlib, libpng, giflib, libwebp, SDL2 and GoogleTest as static libraries for x86_64-w64-mingw32 from
# Debian's own source packages, fetched through `apt-get source` with a source list and package
# lists of the project's own under build/windows-deps/apt (the machine's apt sources stay as they
# are). The list names the security and update suites too, so the newest fixed source is the one
# fetched; each must be at least the version pinned below. Installs into
# build/windows-deps/prefix; a second run with the libraries in place does nothing.
#   bash scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$PWD/build/windows-deps
prefix=$deps/prefix
host=x86_64-w64-mingw32
libraries=(libz.a libpng16.a libgif.a libwebp.a libwebpmux.a libSDL2.a libgtest.a libgtest_main.a)
# The libraries are built again when this script changes (say, a pin or a build option).
recipe=$(sha256sum "$0" | cut -d' ' -f1)
complete=yes
for library in "${libraries[@]}"; do [ -f "$prefix/lib/$library" ] || complete=no; done
[ "$(cat "$prefix/recipe" 2>/dev/null)" = "$recipe" ] || complete=no
[ "$complete" = yes ] && exit 0
rm -rf "$prefix"
command -v $host-gcc-posix >/dev/null || bash scripts/install-deps.sh run windows
jobs=${CELWHEEL_JOBS:-$(nproc)}

# The oldest source of each that carries the security fixes Debian ships for bookworm (as its
# point releases carry them; the security suite's own sources are taken when it serves them).
declare -A pinned=(
  [zlib]=1:1.2.13.dfsg-1
  [libpng1.6]=1.6.39-2+deb12u5
  [giflib]=5.2.1-2.5+deb12u1
  [libwebp]=1.2.4-0.2+deb12u1
  [libsdl2]=2.26.5+dfsg-1
  [googletest]=1.12.1-0.2
)

apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
. /etc/os-release
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $VERSION_CODENAME-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $VERSION_CODENAME-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_options[@]}" -qq update
rm -rf "$deps/src" "$deps/build" && mkdir -p "$deps/src" "$deps/build"
# The newest version of each that can be fetched and is no older than its pin.
for package in "${!pinned[@]}"; do
  fetched=
  for version in $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' |
                   sort -u | sort -r -V); do
    dpkg --compare-versions "$version" ge "${pinned[$package]}" || continue
    if (cd "$deps/src" && apt-get "${apt_options[@]}" -qq source "$package=$version" >/dev/null 2>&1); then
      fetched=$version
      break
    fi
    echo "windows: $package $version is listed but cannot be fetched; trying the one before" >&2
  done
  if [ -z "$fetched" ]; then
    echo "windows: no source of $package at or after ${pinned[$package]} can be fetched" >&2
    exit 1
  fi
  echo "windows: $package $fetched"
done
source_of() {
  find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1
}
mkdir -p "$prefix/include" "$prefix/lib"
cross=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release
       -DCMAKE_INSTALL_PREFIX="$prefix" -DCELWHEEL_WINDOWS_DEPS="$prefix")

# zlib: the library's sources as its Makefile lists them (Debian's source leaves out win32/).
zlib=$(source_of zlib)
mkdir -p "$deps/build/zlib"
for source in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
              inftrees trees uncompr zutil; do
  $host-gcc-posix -O2 -c "$zlib/$source.c" -o "$deps/build/zlib/$source.o"
done
$host-ar rcs "$prefix/lib/libz.a" "$deps/build/zlib"/*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

# libpng: its CMake build against that zlib, no tools, no tests.
png=$(source_of libpng1.6)
cmake -S "$png" -B "$deps/build/png" "${cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY= >/dev/null
cmake --build "$deps/build/png" -j"$jobs" >/dev/null
cmake --install "$deps/build/png" >/dev/null

# giflib: the library's sources as its Makefile lists them.
gif=$(source_of giflib)
mkdir -p "$deps/build/gif"
for source in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  $host-gcc-posix -O2 -c "$gif/$source.c" -o "$deps/build/gif/$source.o"
done
$host-ar rcs "$prefix/lib/libgif.a" "$deps/build/gif"/*.o
cp "$gif/gif_lib.h" "$prefix/include/"

# libwebp: its CMake build, the encoder and the animation encoder (libwebpmux) only.
webp=$(source_of libwebp)
cmake -S "$webp" -B "$deps/build/webp" "${cross[@]}" -DBUILD_SHARED_LIBS=OFF \
  -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
  -DWEBP_BUILD_LIBWEBPMUX=ON >/dev/null
cmake --build "$deps/build/webp" -j"$jobs" >/dev/null
cmake --install "$deps/build/webp" >/dev/null

# SDL2: its CMake build, static, with only what the window uses: video and its events, timers,
# threads. No audio, game controllers, sensors or renderer (the window draws on its surface).
sdl=$(source_of libsdl2)
cmake -S "$sdl" -B "$deps/build/sdl" "${cross[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF >/dev/null
cmake --build "$deps/build/sdl" -j"$jobs" >/dev/null
cmake --install "$deps/build/sdl" >/dev/null

# GoogleTest for the cross-built unit tests, without gmock.
gtest=$(source_of googletest)
cmake -S "$gtest" -B "$deps/build/gtest" "${cross[@]}" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
  -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build "$deps/build/gtest" -j"$jobs" >/dev/null
cmake --install "$deps/build/gtest" >/dev/null
echo "$recipe" > "$prefix/recipe"
echo "zlib, libpng, giflib, libwebp, SDL2 and GoogleTest for Windows are in $prefix"
