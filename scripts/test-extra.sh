#!/bin/sh
# The test runs beyond the main one, called by ./build.sh test after it, one stage at a time:
#   scripts/test-extra.sh JOBS [asan] [tsan] [fuzz]      (no stage named: all three)
#   asan  the whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer (any
#         report from our code fails; scripts/lsan.supp names the system libraries whose own
#         leaks are known);
#   tsan  the tests that start threads (tests/tsan_tests.txt) under ThreadSanitizer: the main
#         thread's dispatcher, the ads layer and the scene wiring (the local ad service answers
#         on its own thread), the sound sink, the start-up picture check, and pictures rasterised
#         in bands and made ahead on several threads;
#   fuzz  each libFuzzer target of tests/fuzz for AQ_FUZZ_SECONDS (default 30), all at once,
#         from its seed corpus (and its dictionary tests/fuzz/NAME.dict where it has one):
#         two thirds of the time with libFuzzer's own input sizes, the last third with inputs
#         of up to 1 MB, large enough to reach the bounds on pictures, tables and stored values;
#         a crash leaves its input under build/fuzz/findings/.
# The sanitizers make everything several times slower: the tests that wait for a window or a
# child process wait AQ_TEST_TIME_SCALE times longer (default 4 here).
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
[ $# -gt 0 ] && shift
stages=${*:-asan tsan fuzz}
root=$(pwd)
AQ_TEST_TIME_SCALE=${AQ_TEST_TIME_SCALE:-4}
export AQ_TEST_TIME_SCALE

asan() {
    echo "== the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer"
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
    # Slow unwinding gives every leak its whole stack, so a suppression can match the library. It
    # makes the checks that repeat one path at every size run for many minutes under the
    # sanitizers: the art check (every picture at many sizes), the check of every level (the
    # label slow) and the text-fit check (every label in every language on several screens).
    # Those are left to the main run; the code they repeat runs here in the other tests. So are
    # the checks that run no code of ours (the layering check reads the sources, the other
    # configures the project afresh).
    # Each allocation keeps 16 frames rather than 30: the slow unwinding costs by the frame (a
    # third of the tests' time), the suppressed libraries' frames come well within 16 of the
    # allocation, and a shorter stack can only match fewer suppressions, never more: a leak it
    # lost the library's frame of would fail the run, not pass it.
    LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:fast_unwind_on_malloc=0:malloc_context_size=16:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        ctest --preset asan -j "$jobs" -LE slow \
            -E "^(InterfaceTextFit\.|layering_check|configure_without_test_libraries$)"
}

tsan() {
    # Each entry is a test binary, optionally with a gtest filter after a colon: the tests that
    # start threads, as tests/tsan_tests.txt lists them (the main run fails a test that starts a
    # thread and is not listed there), without those it leaves out.
    entries=$(grep -v -e '^#' -e '^left out:' -e '^$' tests/tsan_tests.txt)
    set -f # the filters are patterns for gtest, not for the shell
    cmake --preset tsan >/dev/null
    targets=""
    known=$(cmake --build --preset tsan --target help)
    for entry in $entries; do
        t=${entry%%:*}
        if ! printf '%s\n' "$known" | grep -q "^$t:"; then
            echo "tests/tsan_tests.txt names $t, which is no test binary" >&2
            return 1
        fi
        targets="$targets $t"
    done
    # shellcheck disable=SC2086 # one word per target
    cmake --build --preset tsan -j "$jobs" --target $targets
    # The binaries run side by side, JOBS at a time; game_tests, which holds most of the time
    # (a whole scene per test), runs in JOBS shards of gtest's own. Each run's output goes to a
    # log of its own, shown when the run fails.
    logs="$root/build/tsan/logs"
    rm -rf "$logs"
    mkdir -p "$logs"
    shards=$((jobs < 2 ? 2 : jobs))
    runs=""
    for entry in $entries; do
        t=${entry%%:*}
        filter='*'
        [ "$t" != "$entry" ] && filter=${entry#*:}
        if [ "$t" = game_tests ]; then
            i=0
            while [ "$i" -lt "$shards" ]; do
                runs="$runs $t:$i:$shards:$filter"
                i=$((i + 1))
            done
        else
            runs="$runs $t:0:1:$filter"
        fi
    done
    # shellcheck disable=SC2016,SC2086 # one run a word; expanded by the shell xargs starts
    printf '%s\n' $runs | xargs -P "$jobs" -I RUN sh -c '
        run=$1 logs=$2
        t=${run%%:*} rest=${run#*:}
        index=${rest%%:*} rest=${rest#*:}
        total=${rest%%:*} filter=${rest#*:}
        log="$logs/$t-$index.log"
        echo "== $t ($filter, shard $((index + 1)) of $total) under ThreadSanitizer"
        if ! GTEST_SHARD_INDEX=$index GTEST_TOTAL_SHARDS=$total \
            TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build/tsan/tests/$t" \
            --gtest_brief=1 --gtest_filter="$filter" >"$log" 2>&1; then
            echo "!! $t (shard $((index + 1)) of $total) failed under ThreadSanitizer:" >&2
            tail -n 60 "$log" >&2
            exit 1
        fi
        tail -n 1 "$log"
    ' sh RUN "$logs"
    set +f
}

fuzz() {
    seconds=${AQ_FUZZ_SECONDS:-30}
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    findings="$root/build/fuzz/findings"
    mkdir -p "$findings"
    pids=""
    for dir in tests/fuzz/corpus/*/; do
        t=$(basename "$dir")
        # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
        scratch="$root/build/fuzz/corpus/$t"
        mkdir -p "$scratch"
        small=$((seconds * 2 / 3))
        large=$((seconds - small))
        # The words of a target's format, where it has them, let its inputs keep that form.
        dict=""
        [ -f "tests/fuzz/$t.dict" ] && dict="-dict=$root/tests/fuzz/$t.dict"
        echo "== $t for ${small} s, then ${large} s with inputs up to 1 MB"
        # shellcheck disable=SC2086 # $dict is one option or none
        (
            "build/fuzz/tests/fuzz/$t" -max_total_time="$small" -rss_limit_mb=2048 -timeout=10 \
                -print_final_stats=0 -artifact_prefix="$findings/$t-" $dict "$scratch" "$dir" &&
                "build/fuzz/tests/fuzz/$t" -max_total_time="$large" -max_len=1048576 \
                    -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
                    -artifact_prefix="$findings/$t-large-" $dict "$scratch" "$dir"
        ) >"build/fuzz/$t.log" 2>&1 &
        pids="$pids $!:$t"
    done
    failed=0
    for entry in $pids; do
        if ! wait "${entry%%:*}"; then
            t=${entry#*:}
            echo "!! ${t} failed; its input is under $findings, its log:" >&2
            tail -n 40 "build/fuzz/$t.log" >&2
            failed=1
        fi
    done
    return "$failed"
}

for stage in $stages; do
    case "$stage" in
        asan | tsan | fuzz) "$stage" ;;
        *)
            echo "unknown stage $stage (asan, tsan or fuzz)" >&2
            exit 2
            ;;
    esac
done
