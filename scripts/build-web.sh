#!/bin/sh
# Builds the browser version into build/web/site/: the wasm libraries first (from Debian's
# sources, cached under build/web-deps/), then the game with the web preset.
#   scripts/build-web.sh [JOBS]
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
./scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
test -f build/web/site/index.html
