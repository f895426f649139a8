#!/bin/sh
# One entry point for set-up, building, playing and testing.
#   ./build.sh play [game args...]   install what is missing, build, open the game
#   ./build.sh test                  install what is missing, build, run every test
#   ./build.sh bench [args...]       build the release preset and run the benchmarks
#   ./build.sh package               build and check the Debian package in build/package/
set -eu
cd "$(dirname "$0")"
cmd=${1:-play}
[ $# -gt 0 ] && shift

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

case "$cmd" in
    play)
        build dev
        if [ -x build/dev/aqueduct ]; then
            exec build/dev/aqueduct "$@"
        fi
        echo "the game window is not built yet; showing level 12 with aqueduct-cli instead"
        exec build/dev/aqueduct-cli level 12 "$@"
        ;;
    test)
        build dev
        ctest --preset dev -j "$jobs"
        if [ -f scripts/test-extra.sh ]; then
            ./scripts/test-extra.sh "$jobs"
        fi
        ;;
    bench)
        build release
        exec build/release/aqueduct-bench "$@"
        ;;
    package)
        exec ./scripts/make-package.sh "$jobs"
        ;;
    *)
        echo "usage: ./build.sh play|test|bench|package [args...]" >&2
        exit 2
        ;;
esac
