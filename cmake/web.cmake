# The editor as a web page, compiled to WebAssembly by emscripten (scripts/web.sh): the session, the
# web host and the page's entry point (src/page/main.cpp), without the native hosts. Export and
# import, with the page's own builds of libpng, giflib and zlib (scripts/web-deps.sh), are a second
# module (src/page/pictures/main.cpp, pictures.js and pictures.wasm) that the page fetches the
# first time it needs one, so that its first load stays small. Beside them: the page's HTML and
# scripts (src/page/browser/), its manifest, the application icon, and a service worker whose cache
# is named after the page's files and holds the second module too.
set(CELWHEEL_WEB_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
# The icon is drawn by the editor's own drawing code in a native tool (tools/render_icons.cpp).
set(CELWHEEL_ICON_RENDERER "" CACHE FILEPATH "The native render_icons program")
if(NOT CELWHEEL_ICON_RENDERER)
  message(FATAL_ERROR "The page needs CELWHEEL_ICON_RENDERER, the native render_icons (scripts/web.sh builds it)")
endif()

celwheel_layer(celwheel_host_web hosts/web DEPENDS celwheel_files celwheel_layout)

set(web_library ${CMAKE_SOURCE_DIR}/src/hosts/web/page_library.js)
set(web_journal_library ${CMAKE_SOURCE_DIR}/src/hosts/web/journal_library.js)
# In this order: each uses the ones before it.
set(web_scripts
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_status.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_keys.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_pointer.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_screen.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_preview.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_database.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_storage.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_journal.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_pictures.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_legend.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_mode.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_keypad.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_key_table.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_focus.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_fullscreen.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_fold.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_session.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_files.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_export.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_open.js
  ${CMAKE_SOURCE_DIR}/src/page/browser/page_notes.js)
set(web_shell ${CMAKE_SOURCE_DIR}/src/page/browser/index.html)
# The export and import dialogs come with the pictures module: appended to pictures.js, they load
# with it, after what both use.
set(web_pictures_scripts ${CMAKE_SOURCE_DIR}/src/page/browser/picture_runner.js
                         ${CMAKE_SOURCE_DIR}/src/page/browser/export_dialog.js
                         ${CMAKE_SOURCE_DIR}/src/page/browser/import_dialog.js)
set(web_pictures_post_js)
foreach(script ${web_pictures_scripts})
  list(APPEND web_pictures_post_js --extern-post-js=${script})
endforeach()
# The table of keys' dialog is a script of its own, fetched the first time it opens.
set(web_keys_dialog ${CMAKE_SOURCE_DIR}/src/page/browser/keys_dialog.js)
set(web_asyncify_remove ${CMAKE_SOURCE_DIR}/cmake/web_asyncify_remove.json)
set(web_pre_js)
foreach(script ${web_scripts})
  list(APPEND web_pre_js --pre-js=${script})
endforeach()

add_executable(celwheel_web ${CMAKE_SOURCE_DIR}/src/page/main.cpp)
target_compile_options(celwheel_web PRIVATE ${CELWHEEL_WARNINGS})
# The page's code asks no object its type and catches nothing (the page catches no exception, so
# a throw would end the program as an abort does), so it is built without type names, casting and
# throwing code, which would else come in the first download (the second module keeps them).
foreach(layer celwheel_machine celwheel_io celwheel_formats celwheel_files celwheel_layout
        celwheel_editor celwheel_dialogs celwheel_toolbar celwheel_commands celwheel_session
        celwheel_host_web celwheel_web)
  target_compile_options(${layer} PRIVATE -fno-rtti -fno-exceptions)
endforeach()
target_link_libraries(celwheel_web PRIVATE celwheel_session celwheel_host_web)
# The service worker's version is made from both modules' files.
add_dependencies(celwheel_web celwheel_web_pictures)
set_target_properties(celwheel_web PROPERTIES
  OUTPUT_NAME index
  SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CELWHEEL_WEB_DIR}
  LINK_DEPENDS "${web_library};${web_journal_library};${web_scripts};${web_shell};${web_asyncify_remove};${web_keys_dialog}")
target_link_options(celwheel_web PRIVATE
  $<$<CONFIG:MinSizeRel>:-Oz>
  -fno-exceptions
  # The key loops block; asyncify lets them wait on the browser's events unchanged. Every function
  # may be reached through a virtual call or the command table, so none is left out, but for those
  # that never wait (cmake/web_asyncify_remove.json), which keeps the first download small:
  # allocation, whose handler pointer would else mark every caller; destructors (none in the page
  # waits) and a variant's, reached through its table; deleting through a base, which calls a
  # destructor; a std::function's moves, and the calls of those that only compute (the preview's
  # source, an action's keys, words, a pointed value); making a tool and the shape tool's keys;
  # telling the legend and the pen, presenting (the page's host does it at its waits), putting the
  # canvas up to date and taking the page's keys, which call the page but never wait on it; and
  # polling, which waits only for a host that asks to quit (WebHost::quitRequested never does).
  -sASYNCIFY
  -sASYNCIFY_REMOVE=@${web_asyncify_remove}
  # The smaller allocator, and no fallbacks for what every engine the page runs in has (text
  # decoding, 64-bit integers across to JavaScript): the page's first download.
  -sMALLOC=emmalloc
  -sTEXTDECODER=2
  -sWASM_BIGINT
  -sASYNCIFY_IMPORTS=celwheel_page_wait_key,celwheel_page_sleep,celwheel_page_open_folder,celwheel_page_hold_folder,celwheel_page_store_file,celwheel_page_journal_take_left,celwheel_page_journal_start,celwheel_page_journal_keep_now
  -sASYNCIFY_STACK_SIZE=65536
  # A catalogue may be as big as the native program reads (64 MiB), and is read, listed and written
  # again in memory.
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_celwheel_plain_file_name,_celwheel_picture_signature_bytes,_celwheel_picture_suffix,_celwheel_layout_picture,_celwheel_set_mode,_celwheel_use_keys,_celwheel_bind_pressed_key,_celwheel_take_key_off,_celwheel_point_says,_celwheel_screen_file,_malloc,_free
  # The only parts of Module the page sets.
  -sINCOMING_MODULE_JS_API=[onAbort,onRuntimeInitialized]
  # Its HTML minifier fails on this machine (cmake/web_minify.cjs minifies the HTML).
  -sMINIFY_HTML=0
  --js-library=${web_library}
  --js-library=${web_journal_library}
  ${web_pre_js}
  --shell-file=${web_shell})

# Export and import, fetched on first use: a factory (CelwheelPicturesModule) that the page calls
# once, with no main and no asyncify, since a command runs to its end.
add_executable(celwheel_web_pictures ${CMAKE_SOURCE_DIR}/src/page/pictures/main.cpp)
target_compile_options(celwheel_web_pictures PRIVATE ${CELWHEEL_WARNINGS})
target_link_libraries(celwheel_web_pictures PRIVATE celwheel_export celwheel_import)
set_target_properties(celwheel_web_pictures PROPERTIES
  OUTPUT_NAME pictures
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CELWHEEL_WEB_DIR}
  LINK_DEPENDS "${web_pictures_scripts}")
target_link_options(celwheel_web_pictures PRIVATE
  $<$<CONFIG:MinSizeRel>:-Oz>
  --no-entry
  ${web_pictures_post_js}
  -sMODULARIZE=1
  -sEXPORT_NAME=CelwheelPicturesModule
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_celwheel_picture_command,_celwheel_export_choices,_celwheel_import_choices,_celwheel_drawn_panels,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,HEAPU8,HEAP32,lengthBytesUTF8,stringToUTF8)

# Emscripten shortens no local names without closure, which would rename the page's properties;
# cmake/web_minify.cjs does, and drops what the editor's module never uses of emscripten's file
# system. Its HTML minifier fails on this machine, so the page's HTML is minified there too.
set(web_minify ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CMAKE_CROSSCOMPILING_EMULATOR}
    ${CMAKE_SOURCE_DIR}/cmake/web_minify.cjs)
add_custom_command(TARGET celwheel_web_pictures POST_BUILD
  COMMAND ${web_minify} ${CELWHEEL_WEB_DIR}/pictures.js VERBATIM)

# Binaryen's optimiser (emscripten's own) run once more to its fixed point finds a little more to
# take out of the first download than emscripten's one round.
find_program(CELWHEEL_WASM_OPT wasm-opt REQUIRED)
set(web_icon_sizes 192 512)
add_custom_command(TARGET celwheel_web POST_BUILD
  COMMAND ${web_minify} ${CELWHEEL_WEB_DIR}/index.js --drop-unused-library-members
  COMMAND ${web_minify} ${CELWHEEL_WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_keys_dialog} ${CELWHEEL_WEB_DIR}/keys_dialog.js
  COMMAND ${web_minify} ${CELWHEEL_WEB_DIR}/keys_dialog.js
  COMMAND ${CELWHEEL_WASM_OPT} -Oz --converge --mvp-features ${CELWHEEL_WEB_DIR}/index.wasm
          -o ${CELWHEEL_WEB_DIR}/index.wasm
  COMMAND ${CELWHEEL_ICON_RENDERER} ${CMAKE_BINARY_DIR}/web-icons celwheel ${web_icon_sizes}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CELWHEEL_WEB_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/web-icons/192x192/apps/celwheel.png
          ${CELWHEEL_WEB_DIR}/icons/192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/web-icons/512x512/apps/celwheel.png
          ${CELWHEEL_WEB_DIR}/icons/512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/page/browser/manifest.webmanifest ${CELWHEEL_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CELWHEEL_WEB_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/page/browser/sw.js
          -P ${CMAKE_SOURCE_DIR}/cmake/web_version.cmake
  VERBATIM)
