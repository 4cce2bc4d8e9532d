# The 8x8 code page 437 glyphs come from Debian's console font, converted into the binary at build
# time so that the program needs no font file at run time.
set(CELWHEEL_FONT_PSF "/usr/share/consolefonts/FullGreek-VGA8.psf.gz" CACHE FILEPATH
    "8x8 PSF console font with a Unicode table (from console-setup-linux)")
if(NOT EXISTS ${CELWHEEL_FONT_PSF})
  message(FATAL_ERROR "Font ${CELWHEEL_FONT_PSF} not found: install the console-setup-linux package")
endif()

find_package(ZLIB REQUIRED)
add_executable(psf_to_cpp ${CMAKE_SOURCE_DIR}/tools/psf_to_cpp.cpp)
target_link_libraries(psf_to_cpp PRIVATE ZLIB::ZLIB)
set(CELWHEEL_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_cp437.cpp)
add_custom_command(
  OUTPUT ${CELWHEEL_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND psf_to_cpp ${CELWHEEL_FONT_PSF} ${CELWHEEL_FONT_SOURCE}
  DEPENDS psf_to_cpp ${CELWHEEL_FONT_PSF}
  COMMENT "Converting the 8x8 console font into code page 437 glyphs")
