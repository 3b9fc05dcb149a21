# Run after the browser build links the page (cmake -P): puts the page's other files beside it, the
# manifest, the icons the asset build drew and the service worker, whose cache is named after a hash of
# everything it caches, so a new build makes browsers fetch it anew.
#   cmake -DSOURCE_DIR=... -DPAGE_DIR=... -P web-page-files.cmake
foreach(name manifest.webmanifest)
  configure_file("${SOURCE_DIR}/web/${name}" "${PAGE_DIR}/${name}" COPYONLY)
endforeach()
foreach(size 32 192)
  configure_file("${SOURCE_DIR}/assets/web/icon-${size}.png" "${PAGE_DIR}/icon-${size}.png" COPYONLY)
endforeach()
set(contents "")
foreach(name ragbox.html ragbox.js ragbox.wasm ragbox.data manifest.webmanifest icon-32.png icon-192.png)
  file(SHA256 "${PAGE_DIR}/${name}" hash)
  string(APPEND contents "${hash} ${name}\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 RAGBOX_PAGE_VERSION)
configure_file("${SOURCE_DIR}/web/service-worker.js" "${PAGE_DIR}/service-worker.js" @ONLY)
