# What a desktop needs beside the binary: the man page, the desktop entry, the MIME type, the
# thumbnailer and the AppStream metainfo, each in its freedesktop place under the prefix.
include(GNUInstallDirs)
set(CELWHEEL_APP_ID io.github.celwheel.Celwheel)
install(FILES ${CELWHEEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/${CELWHEEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/celwheel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME celwheel.xml)
install(FILES ${CMAKE_SOURCE_DIR}/data/celwheel.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${CMAKE_SOURCE_DIR}/data/${CELWHEEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The application icon, rendered at build time from the toolbar's running figure by the editor's
# own drawing code, in the hicolor sizes.
add_executable(render_icons ${CMAKE_SOURCE_DIR}/tools/render_icons.cpp)
target_compile_options(render_icons PRIVATE ${CELWHEEL_WARNINGS})
target_link_libraries(render_icons PRIVATE celwheel_layout celwheel_pictures)
set(CELWHEEL_ICON_SIZES 16 32 48 64 128 256)
set(CELWHEEL_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(CELWHEEL_ICON_FILES)
foreach(size ${CELWHEEL_ICON_SIZES})
  list(APPEND CELWHEEL_ICON_FILES ${CELWHEEL_ICON_DIR}/${size}x${size}/apps/${CELWHEEL_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${CELWHEEL_ICON_FILES}
  COMMAND render_icons ${CELWHEEL_ICON_DIR} ${CELWHEEL_APP_ID} ${CELWHEEL_ICON_SIZES}
  DEPENDS render_icons
  COMMENT "Rendering the application icon")
add_custom_target(celwheel_icons ALL DEPENDS ${CELWHEEL_ICON_FILES})
install(DIRECTORY ${CELWHEEL_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
