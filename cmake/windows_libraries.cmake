# libpng, zlib, giflib, libwebp, SDL2 and GoogleTest for the Windows program, static, as
# scripts/windows.sh builds them from Debian's source packages into CELWHEEL_WINDOWS_DEPS (the
# toolchain file, cmake/mingw-w64.cmake, puts that folder on the search path), and the headers of
# CLI11 and nlohmann's JSON.
foreach(library libz.a libpng16.a libgif.a libwebp.a libwebpmux.a libSDL2.a)
  if(NOT EXISTS ${CELWHEEL_WINDOWS_DEPS}/lib/${library})
    message(FATAL_ERROR "${CELWHEEL_WINDOWS_DEPS}/lib/${library} is missing: run scripts/windows.sh")
  endif()
endforeach()
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# libwebp's animation encoder is in libwebpmux, over libwebp.
add_library(celwheel_webp_core STATIC IMPORTED)
set_target_properties(celwheel_webp_core PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WINDOWS_DEPS}/lib/libwebp.a
  INTERFACE_INCLUDE_DIRECTORIES ${CELWHEEL_WINDOWS_DEPS}/include)
add_library(celwheel_webp STATIC IMPORTED)
set_target_properties(celwheel_webp PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WINDOWS_DEPS}/lib/libwebpmux.a
  INTERFACE_LINK_LIBRARIES celwheel_webp_core)
include(cmake/header_libraries.cmake)
