# libpng, zlib, giflib, libwebp, SDL2 and GoogleTest for the Windows program, static, as
# scripts/windows.sh builds them from Debian's source packages into CELWHEEL_WINDOWS_DEPS (the
# toolchain file, cmake/mingw-w64.cmake, puts that folder on the search path), and the headers of
# CLI11 and nlohmann's JSON.
include(cmake/cross_libraries.cmake)
celwheel_require_prefix_libraries(${CELWHEEL_WINDOWS_DEPS} scripts/windows.sh
                                  libz.a libpng16.a libgif.a libwebp.a libwebpmux.a libSDL2.a)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
celwheel_prefix_webp(${CELWHEEL_WINDOWS_DEPS})
include(cmake/header_libraries.cmake)
