# shellcheck shell=sh
# The environment emcc needs on Debian, in one place. Its JS optimiser (links at -O2 and above)
# needs node modules that Debian keeps outside node's own path. Sourced by scripts/web-deps.sh;
# cmake/emscripten-prefix.cmake reads the same line for the links of the web preset.
export NODE_PATH=/usr/share/nodejs
