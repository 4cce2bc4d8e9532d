# The editor as a web page, compiled to WebAssembly by emscripten (scripts/web.sh): the session, the
# web host and the page's entry point (src/page/main.cpp), without the command line, the native
# hosts, the picture files and export.
set(CELWHEEL_WEB_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")

celwheel_layer(celwheel_host_web hosts/web DEPENDS celwheel_files)

set(web_library ${CMAKE_SOURCE_DIR}/src/hosts/web/page_library.js)
set(web_page_script ${CMAKE_SOURCE_DIR}/web/page.js)
set(web_shell ${CMAKE_SOURCE_DIR}/web/index.html)

add_executable(celwheel_web ${CMAKE_SOURCE_DIR}/src/page/main.cpp)
target_compile_options(celwheel_web PRIVATE ${CELWHEEL_WARNINGS})
target_link_libraries(celwheel_web PRIVATE celwheel_session celwheel_host_web)
set_target_properties(celwheel_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CELWHEEL_WEB_DIR}
  LINK_DEPENDS "${web_library};${web_page_script};${web_shell}")
target_link_options(celwheel_web PRIVATE
  # The key loops block; asyncify lets them wait on the browser's events unchanged. Every function
  # may be reached through a virtual call or the command table, so none is left out.
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=celwheel_page_wait_key,celwheel_page_sleep,celwheel_page_open_folder,celwheel_page_flush_folder
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_celwheel_plain_file_name,_malloc,_free
  # Its HTML minifier fails on this machine.
  -sMINIFY_HTML=0
  --js-library=${web_library}
  --pre-js=${web_page_script}
  --shell-file=${web_shell})
