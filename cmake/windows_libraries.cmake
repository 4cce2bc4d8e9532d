# libpng, zlib, giflib, SDL2 and GoogleTest for the Windows program, static, as scripts/windows.sh
# builds them from Debian's source packages into CELWHEEL_WINDOWS_DEPS (the toolchain file,
# cmake/mingw-w64.cmake, puts that folder on the search path), and CLI11's headers.
foreach(library libz.a libpng16.a libgif.a libSDL2.a)
  if(NOT EXISTS ${CELWHEEL_WINDOWS_DEPS}/lib/${library})
    message(FATAL_ERROR "${CELWHEEL_WINDOWS_DEPS}/lib/${library} is missing: run scripts/windows.sh")
  endif()
endforeach()
set(ZLIB_USE_STATIC_LIBS ON)
set(PNG_USE_STATIC_LIBS ON)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
include(cmake/cli11_headers.cmake)
