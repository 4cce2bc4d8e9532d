# libpng, giflib, libwebp and zlib for the page, as scripts/web-deps.sh builds them with emscripten
# from Debian's source packages, and CLI11 and nlohmann's JSON, whose headers are plain C++, from
# the machine's packages: the export and import layers compile with CLI11, though the page links
# none of its parsing.
include(cmake/cross_libraries.cmake)
set(CELWHEEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed the page's libraries")
celwheel_require_prefix_libraries(${CELWHEEL_WEB_DEPS} scripts/web-deps.sh
                                  libz.a libpng16.a libgif.a libwebp.a libwebpmux.a)

celwheel_prefix_library(celwheel_web_zlib ${CELWHEEL_WEB_DEPS} libz.a)
add_library(ZLIB::ZLIB ALIAS celwheel_web_zlib)
celwheel_prefix_library(PNG::PNG ${CELWHEEL_WEB_DEPS} libpng16.a LINKS celwheel_web_zlib)
celwheel_prefix_library(GIF::GIF ${CELWHEEL_WEB_DEPS} libgif.a)
celwheel_prefix_webp(${CELWHEEL_WEB_DEPS})

include(cmake/header_libraries.cmake)
