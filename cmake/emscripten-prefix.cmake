# Toolchain file for the WebAssembly build: Debian's emscripten plus the static libraries that
# scripts/web-deps.sh builds into a prefix.
#
#   scripts/web-deps.sh
#   cmake -B build/web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten-prefix.cmake
#
# AQ_WEB_PREFIX (a -D option or an environment variable) names another prefix.
# Toolchain files are read again for every try_compile, so this one stays cheap: no processes.

if(NOT AQ_WEB_PREFIX)
    if(DEFINED ENV{AQ_WEB_PREFIX})
        set(AQ_WEB_PREFIX "$ENV{AQ_WEB_PREFIX}")
    else()
        set(AQ_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix")
    endif()
endif()
get_filename_component(AQ_WEB_PREFIX "${AQ_WEB_PREFIX}" ABSOLUTE)
# Handed on to try_compile projects, which read this file afresh.
set(ENV{AQ_WEB_PREFIX} "${AQ_WEB_PREFIX}")
if(NOT EXISTS "${AQ_WEB_PREFIX}/.stamps/all")
    message(FATAL_ERROR "no web dependencies in ${AQ_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The prefix is searched before the emscripten sysroot. The sysroot's SDL2 package only stands
# for the prebuilt port (-sUSE_SDL=2) that Debian's frozen emscripten cache cannot provide, so
# the game finds the SDL family through the prefix's pkg-config files instead.
list(PREPEND CMAKE_FIND_ROOT_PATH "${AQ_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${AQ_WEB_PREFIX}")

# pkg_check_modules must see the prefix's .pc files and never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${AQ_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# emcc's environment (scripts/web-env.sh, shared with web-deps.sh) is set by a launcher at link
# time, whatever the calling shell has. Read as text: this file starts no processes.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../scripts/web-env.sh" aq_web_env REGEX "^export [A-Z_]+=")
list(TRANSFORM aq_web_env REPLACE "^export " "")
set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;${aq_web_env}")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;${aq_web_env}")
