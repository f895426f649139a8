#!/bin/sh
# Runs the test binaries whose code crosses threads again under ThreadSanitizer.
# Called by ./build.sh test after the main test run.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
targets="platform_tests ads_tests"
cmake --preset tsan >/dev/null
for t in $targets; do
    if cmake --build --preset tsan --target help | grep -q "^$t:"; then
        cmake --build --preset tsan -j "$jobs" --target "$t"
        echo "== $t under ThreadSanitizer"
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build/tsan/tests/$t" --gtest_brief=1
    fi
done
