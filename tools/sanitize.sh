#!/usr/bin/env bash
# The sanitizer run: builds everything with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, runs the whole test suite
# there, then each libFuzzer target for a short while on a scratch copy of its
# committed seed corpus. Any sanitizer report, failing test or fuzzer crash
# fails the run.
#
#   tools/sanitize.sh                      # as test.sh runs it
#   MORVALIS_FUZZ_SECONDS=600 tools/sanitize.sh   # longer fuzzing
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORVALIS_SANITIZE_BUILD:-$root/build-sanitize}
fuzz_seconds=${MORVALIS_FUZZ_SECONDS:-45}
source "$root/tools/setup.sh"

CC=clang CXX=clang++ morvalis_build "$build" -- \
    -DMORVALIS_SANITIZE=ON -DMORVALIS_FUZZ=ON -DMORVALIS_BUILD_TESTS=ON -DMORVALIS_BUILD_BENCH=OFF

# Every report is fatal: the sanitizers stop at the first one and abort, so
# the test or fuzzer fails. Leaks are reported at exit; tools/lsan.supp is
# where leaks that belong to Qt or fontconfig would be named.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

echo "== Test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
# e2e_display takes the X display away from the running program. Qt then ends
# the process itself (its xcb plugin calls exit(1) from the event loop), so
# nothing is torn down and a leak check would list every object still alive,
# Qt's D-Bus buffers and our font service's fontconfig set among them. That
# one test runs without the leak check; every other check stays on for it,
# and the leak check stays on for all other tests.
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -E '^e2e_display$')
(cd "$build" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure --timeout 600 -R '^e2e_display$')

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in number_text frame frame_sequence speed_text time_steps; do
    echo "== Fuzzing $target for ${fuzz_seconds} s"
    # A scratch copy, so what the fuzzer adds does not grow the committed corpus.
    cp -r "$root/tests/fuzz/corpus/$target" "$scratch/$target"
    # -timeout: one input taking longer than that counts as a crash. The
    # largest frame, 8192 x 8192, takes about 10 s here under the sanitizers
    # (allocating and filling its quarter gigabyte dominates).
    if ! (cd "$scratch" && "$build/tests/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=30 \
        -rss_limit_mb=4096 -entropic_scale_per_exec_time=1 -print_final_stats=1 "$scratch/$target" \
        >"$scratch/$target.log" 2>&1); then
        tail -n 60 "$scratch/$target.log"
        echo "fuzz_$target failed; the input that crashed it is in the log above (Base64)" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$scratch/$target.log" || true
done
echo "Sanitizer run passed."
