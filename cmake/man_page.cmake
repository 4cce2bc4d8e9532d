# The man page: its text (docs/celwheel.1.in) with the list of keys made from the table of keys by
# tools/man_page.cpp, so the page cannot name a key the program does not take.
set(CELWHEEL_MAN_PAGE ${CMAKE_BINARY_DIR}/celwheel.1)
add_custom_command(
  OUTPUT ${CELWHEEL_MAN_PAGE}
  COMMAND ${man_page_tool} ${CMAKE_SOURCE_DIR}/docs/celwheel.1.in ${CELWHEEL_MAN_PAGE}
  DEPENDS ${man_page_tool_target} ${CMAKE_SOURCE_DIR}/docs/celwheel.1.in
  COMMENT "Making the man page with the table of keys")
add_custom_target(celwheel_man_page ALL DEPENDS ${CELWHEEL_MAN_PAGE})
