# What the cross builds (the page, Windows) share to take the static libraries a script of theirs
# builds from Debian's source packages into a prefix (scripts/web-deps.sh, scripts/windows.sh).

# Stops the build, naming SCRIPT, unless every library after it is in PREFIX/lib.
function(celwheel_require_prefix_libraries prefix script)
  foreach(library ${ARGN})
    if(NOT EXISTS ${prefix}/lib/${library})
      message(FATAL_ERROR "${prefix}/lib/${library} is missing: run ${script}")
    endif()
  endforeach()
endfunction()

# NAME, the static library PREFIX/lib/FILE with the headers of PREFIX/include, linking what LINKS
# names.
function(celwheel_prefix_library name prefix file)
  cmake_parse_arguments(LIBRARY "" "" "LINKS" ${ARGN})
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
  if(LIBRARY_LINKS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${LIBRARY_LINKS}")
  endif()
endfunction()

# libwebp's animation encoder is in libwebpmux, over libwebp: the two as celwheel_webp.
function(celwheel_prefix_webp prefix)
  celwheel_prefix_library(celwheel_webp_core ${prefix} libwebp.a)
  celwheel_prefix_library(celwheel_webp ${prefix} libwebpmux.a LINKS celwheel_webp_core)
endfunction()
