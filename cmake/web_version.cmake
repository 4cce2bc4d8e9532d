# Writes the page's service worker (PAGE/sw.js from TEMPLATE) with the version of the page's files
# in it: any change to one of them gives a new worker and a new cache.
set(version_text "")
foreach(file index.html index.js index.wasm keys_dialog.js pictures.js pictures.wasm manifest.webmanifest
             icons/192.png icons/512.png)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND version_text "${file} ${hash}\n")
endforeach()
file(READ ${TEMPLATE} template)
string(APPEND version_text "${template}")
string(SHA256 version "${version_text}")
string(SUBSTRING ${version} 0 16 CELWHEEL_PAGE_VERSION)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
