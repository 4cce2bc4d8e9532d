# The Windows program: one celwheel.exe, linked statically (no DLL beside it, the C++ runtime and
# winpthreads included), stripped, a window program that takes the console it was started from
# (src/app/console_windows.cpp), with its manifest (UTF-8 as its code page), icon and version
# information as resources. The tests get the manifest too, so they run as the program does.
set(CELWHEEL_MANIFEST ${CMAKE_SOURCE_DIR}/data/windows/celwheel.manifest)
set(CELWHEEL_ICON_RENDERER "" CACHE FILEPATH "The native render_icons program, which draws the .ico")

function(celwheel_windows_resources target icon)
  set(CELWHEEL_EXE_NAME ${target}.exe)
  if(icon)
    set(CELWHEEL_ICON_LINE "1 ICON \"${icon}\"")
  else()
    set(CELWHEEL_ICON_LINE "")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/celwheel.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${CELWHEEL_MANIFEST} ${icon})
endfunction()

set(icon "")
if(CELWHEEL_ICON_RENDERER)
  set(icon ${CMAKE_BINARY_DIR}/icons/celwheel.ico)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${CELWHEEL_ICON_RENDERER} --ico ${icon} 16 32 48 256
    DEPENDS ${CELWHEEL_ICON_RENDERER}
    COMMENT "Drawing the application icon for Windows")
endif()
celwheel_windows_resources(celwheel "${icon}")
set_target_properties(celwheel PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(celwheel PRIVATE -static -s)
if(CELWHEEL_TESTS)
  target_link_options(celwheel_app INTERFACE -static)
endif()
