#!/bin/sh
# One entry point for set-up, building, playing and testing.
#   ./build.sh check                 install what is missing, build, run the quick tests
#   ./build.sh play [game args...]   install what is missing, build, open the game
#   ./build.sh test                  install what is missing, build, run every test
#   ./build.sh bench [args...]       build the release preset and run the benchmarks
#   ./build.sh web [--serve [--host H] [--port P]]
#                                    build the browser version into build/web/site (and serve it)
#   ./build.sh package [--clean-chroot]
#                                    build and check the Debian source and binary packages
#                                    in build/package/ (the .deb in a fresh debootstrap)
set -eu
cd "$(dirname "$0")"
cmd=${1:-play}
[ $# -gt 0 ] && shift

# A player needs only what builds and runs the game; everything else brings the tests' tools.
if [ "$cmd" = play ]; then
    ./scripts/install-deps.sh deps/play-packages.txt
else
    ./scripts/install-deps.sh
fi

jobs=$(nproc 2>/dev/null || echo 2)

# stage NAME SERIAL_MINUTES CPU_MINUTES COMMAND...: one stage of the test command, given
# SERIAL_MINUTES of work that runs one step at a time (configure scripts), CPU_MINUTES of work
# shared among the cores, and ten minutes more for a busy machine. A stage that hangs or slows
# to a crawl fails with its name instead of running out the whole run's time.
stage() {
    name=$1
    limit=$(($2 * 60 + $3 * 60 / jobs + 600))
    shift 3
    t0=$(date +%s)
    rc=0
    # At a terminal the stage stays in its process group, so Ctrl+C still reaches all of it;
    # elsewhere (CI) it gets a group of its own, and running out ends everything it started.
    fg=""
    [ ! -t 0 ] || fg=--foreground
    timeout $fg -k 30 "$limit" "$@" || rc=$?
    [ "$rc" -ne 124 ] || echo "!! $name ran out of its budget of $limit s" >&2
    echo "== $name: $(($(date +%s) - t0)) s (budget $limit s)"
    return "$rc"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

case "$cmd" in
    play)
        # The game and the CLI only, optimised, without the test libraries.
        cmake --preset play >/dev/null
        cmake --build --preset play -j "$jobs"
        exec build/play/aqueduct "$@"
        ;;
    check)
        # The unit tests and the quick end-to-end tests; the slow ones are left to `test`.
        build dev
        ctest --preset dev -j "$jobs" -LE slow
        ;;
    test)
        # The browser version builds meanwhile, its libraries first, and is played last: a
        # break in the browser's toolchain (a function its C++ library lacks, say) stops the
        # run once the suite is built rather than at its end.
        mkdir -p build
        stage "the browser version's build" 5 20 ./scripts/build-web.sh "$jobs" > build/web-build.log 2>&1 &
        web_build=$!
        # The suite compiles in unity batches (half the compiler's time of the plain dev
        # build, which ./build.sh check and the README's loop keep for quick rebuilds).
        build suite
        if ! wait "$web_build"; then
            tail -n 30 build/web-build.log >&2
            echo "the browser version did not build (build/web-build.log)" >&2
            exit 1
        fi
        grep '^== ' build/web-build.log || true
        stage "the suite" 0 30 ctest --preset suite -j "$jobs"
        stage "AddressSanitizer" 0 150 ./scripts/test-extra.sh "$jobs" asan
        stage "ThreadSanitizer" 0 60 ./scripts/test-extra.sh "$jobs" tsan
        stage "fuzzing" 0 20 ./scripts/test-extra.sh "$jobs" fuzz
        stage "the browser version" 5 10 ./scripts/test-web.sh "$jobs"
        ;;
    bench)
        build release
        exec build/release/aqueduct-bench "$@"
        ;;
    web)
        ./scripts/build-web.sh "$jobs"
        if [ "${1:-}" = "--serve" ]; then
            shift
            exec node scripts/serve-web.mjs build/web/site "$@"
        fi
        echo "the game for the browser is in build/web/site/ (./build.sh web --serve serves it)"
        ;;
    package)
        exec ./scripts/make-package.sh "$jobs" "$@"
        ;;
    *)
        echo "usage: ./build.sh check|play|test|bench|web|package [args...]" >&2
        exit 2
        ;;
esac
