#!/bin/sh
# Runs the tests whose code crosses threads again under ThreadSanitizer: the platform layer,
# the ads layer, the scene wiring (the local ad service answers on its own thread) and the
# start-up picture check. Each entry is a test binary, optionally with a gtest filter after
# a colon. Called by ./build.sh test after the main test run.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
entries="platform_tests ads_tests game_tests sdl_tests:PictureCheck*"
cmake --preset tsan >/dev/null
for entry in $entries; do
    t=${entry%%:*}
    filter='*'
    [ "$t" != "$entry" ] && filter=${entry#*:}
    if cmake --build --preset tsan --target help | grep -q "^$t:"; then
        cmake --build --preset tsan -j "$jobs" --target "$t"
        echo "== $t ($filter) under ThreadSanitizer"
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build/tsan/tests/$t" \
            --gtest_brief=1 --gtest_filter="$filter"
    fi
done
