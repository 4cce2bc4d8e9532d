# libpng, giflib, libwebp and zlib for the page, as scripts/web-deps.sh builds them with emscripten
# from Debian's source packages, and CLI11 and nlohmann's JSON, whose headers are plain C++, from
# the machine's packages: the export and import layers compile with CLI11, though the page links
# none of its parsing.
set(CELWHEEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed the page's libraries")
foreach(library libz.a libpng16.a libgif.a libwebp.a libwebpmux.a)
  if(NOT EXISTS ${CELWHEEL_WEB_DEPS}/lib/${library})
    message(FATAL_ERROR "${CELWHEEL_WEB_DEPS}/lib/${library} is missing: run scripts/web-deps.sh")
  endif()
endforeach()

add_library(celwheel_web_zlib STATIC IMPORTED)
set_target_properties(celwheel_web_zlib PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WEB_DEPS}/lib/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${CELWHEEL_WEB_DEPS}/include)
add_library(ZLIB::ZLIB ALIAS celwheel_web_zlib)
add_library(PNG::PNG STATIC IMPORTED)
set_target_properties(PNG::PNG PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WEB_DEPS}/lib/libpng16.a
  INTERFACE_INCLUDE_DIRECTORIES ${CELWHEEL_WEB_DEPS}/include
  INTERFACE_LINK_LIBRARIES celwheel_web_zlib)
add_library(GIF::GIF STATIC IMPORTED)
set_target_properties(GIF::GIF PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WEB_DEPS}/lib/libgif.a
  INTERFACE_INCLUDE_DIRECTORIES ${CELWHEEL_WEB_DEPS}/include)

add_library(celwheel_web_webp_core STATIC IMPORTED)
set_target_properties(celwheel_web_webp_core PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WEB_DEPS}/lib/libwebp.a
  INTERFACE_INCLUDE_DIRECTORIES ${CELWHEEL_WEB_DEPS}/include)
add_library(celwheel_webp STATIC IMPORTED)
set_target_properties(celwheel_webp PROPERTIES
  IMPORTED_LOCATION ${CELWHEEL_WEB_DEPS}/lib/libwebpmux.a
  INTERFACE_LINK_LIBRARIES celwheel_web_webp_core)

include(cmake/header_libraries.cmake)
