# The 8x8 code page 437 glyphs come from Debian's console font, converted into the binary at build
# time so that the program needs no font file at run time. The build-time tools are built here,
# for this machine (the man page's generator among them, cmake/man_page.cmake).
set(CELWHEEL_FONT_PSF "/usr/share/consolefonts/FullGreek-VGA8.psf.gz" CACHE FILEPATH
    "8x8 PSF console font with a Unicode table (from console-setup-linux)")
if(NOT EXISTS ${CELWHEEL_FONT_PSF})
  message(FATAL_ERROR "Font ${CELWHEEL_FONT_PSF} not found: install the console-setup-linux package")
endif()

if(CMAKE_CROSSCOMPILING)
  # The converter runs here, so it is built for this machine, not for the target.
  include(ExternalProject)
  set(native_tools ${CMAKE_BINARY_DIR}/native-tools)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools
    BINARY_DIR ${native_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    BUILD_BYPRODUCTS ${native_tools}/psf_to_cpp ${native_tools}/man_page
    # The tools read tables of the source, so their build looks at it every time.
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  set(font_tool ${native_tools}/psf_to_cpp)
  set(font_tool_target native_tools)
  set(man_page_tool ${native_tools}/man_page)
  set(man_page_tool_target native_tools)
else()
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)
  set(font_tool psf_to_cpp)
  set(font_tool_target psf_to_cpp)
  set(man_page_tool man_page)
  set(man_page_tool_target man_page)
endif()

set(CELWHEEL_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_cp437.cpp)
add_custom_command(
  OUTPUT ${CELWHEEL_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${font_tool} ${CELWHEEL_FONT_PSF} ${CELWHEEL_FONT_SOURCE}
  DEPENDS ${font_tool_target} ${CELWHEEL_FONT_PSF}
  COMMENT "Converting the 8x8 console font into code page 437 glyphs")
