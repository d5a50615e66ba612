#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, then the
# web edition's tests (tools/test_web.sh), then the sanitizer run (tools/sanitize.sh: the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
morvalis_install_packages
morvalis_build "$morvalis_root/build" -- -DMORVALIS_BUILD_TESTS=ON -DMORVALIS_BUILD_BENCH=ON
cd "$morvalis_root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 | tee ctest.log
summary=$(grep -E '% tests passed, [0-9]+ tests? failed out of [0-9]+' ctest.log | tail -n 1)

web_status=0
"$morvalis_root/tools/test_web.sh" "$morvalis_root/build" "$morvalis_root/build-web" | tee web-test.log \
    || web_status=$?
web_summary=$(grep -E '^web tests: ' web-test.log | tail -n 1)

"$morvalis_root/tools/sanitize.sh"

# The results once more, as the last lines.
echo "$web_summary"
echo "$summary"
exit "$web_status"
