#!/usr/bin/env bash
# Installs what is missing, then runs every stage of the test suite, each to
# its end whatever the others gave:
#   native     the build and the whole suite under ctest
#   web        the web edition's tests (tools/test_web.sh)
#   sanitizer  the suite again under AddressSanitizer and
#              UndefinedBehaviorSanitizer, and a short run of every fuzz
#              target (tools/sanitize.sh)
# The last lines are each stage's result, then ctest's summary and the web
# tests' "# pass N" / "# fail N"; the exit status fails if any stage failed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
morvalis_install_packages || exit 1
build=$morvalis_root/build
mkdir -p "$build"

native() {
    morvalis_build "$build" -- -DMORVALIS_BUILD_TESTS=ON -DMORVALIS_BUILD_BENCH=ON || return 1
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300) | tee "$build/ctest.log"
}
web() {
    "$morvalis_root/tools/test_web.sh" "$build" "$morvalis_root/build-web" | tee "$build/web-test.log"
}
sanitizer() {
    "$morvalis_root/tools/sanitize.sh"
}

results=()
failed=0
for stage in native web sanitizer; do
    echo "=== $stage"
    if "$stage"; then
        results+=("test stage $stage: PASS")
    else
        results+=("test stage $stage: FAIL")
        failed=1
    fi
done

echo
echo "=== results"
printf '%s\n' "${results[@]}"
grep -hE '^# (pass|fail) [0-9]+' "$build/web-test.log" 2>/dev/null | tail -n 2
grep -hE '% tests passed, [0-9]+ tests? failed out of [0-9]+' "$build/ctest.log" 2>/dev/null | tail -n 1
exit "$failed"
