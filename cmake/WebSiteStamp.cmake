# Writes the site's service worker with a cache name made from the content of the files it
# caches, so that every new build replaces the old cache and an unchanged one keeps it.
# cmake -DSITE=<dir> -DPAGE=<dir> -P WebSiteStamp.cmake
set(hashes "")
foreach(name aqueduct.js aqueduct.wasm aqueduct.data index.html page.css page.js
             manifest.webmanifest aqueduct.svg aqueduct-192.png aqueduct-512.png privacy.html)
    file(SHA256 "${SITE}/${name}" h)
    string(APPEND hashes "${h}")
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING "${id}" 0 16 AQ_BUILD_ID)
configure_file("${PAGE}/sw.js" "${SITE}/sw.js" @ONLY)
