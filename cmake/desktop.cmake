# What a desktop needs beside the binary: the man page, the desktop entry, the MIME type, the
# thumbnailer and the AppStream metainfo, each in its freedesktop place under the prefix.
include(GNUInstallDirs)
set(CELWHEEL_APP_ID io.github.celwheel.Celwheel)
install(FILES ${CMAKE_SOURCE_DIR}/docs/celwheel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/${CELWHEEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/celwheel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME celwheel.xml)
install(FILES ${CMAKE_SOURCE_DIR}/data/celwheel.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${CMAKE_SOURCE_DIR}/data/${CELWHEEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
