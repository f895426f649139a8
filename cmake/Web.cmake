# Compiler settings of the browser build (the web preset, emscripten). The libraries come from
# the prefix that scripts/web-deps.sh builds from Debian's sources.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(AQ_WEB_SITE_DIR "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the static site is written")
# The notices of the libraries in the prefix, for the site's licenses.txt.
find_path(AQ_WEB_LICENSES NAMES box2d/LICENSE PATH_SUFFIXES share/licenses REQUIRED)
