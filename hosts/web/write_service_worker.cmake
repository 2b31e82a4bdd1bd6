# cmake -DSITE=DIR -DTEMPLATE=FILE -P write_service_worker.cmake: writes DIR/service-worker.js with a
# version made from the built program, content and page, so each build replaces the stored one.
set(digest "")
foreach(file stillshot.js stillshot.wasm stillshot.data index.html manifest.webmanifest)
    file(SHA256 "${SITE}/${file}" one)
    string(APPEND digest "${one}")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING "${digest}" 0 16 STILLSHOT_SITE_VERSION)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
