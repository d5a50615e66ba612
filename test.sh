#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, then the
# sanitizer run (tools/sanitize.sh: the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
morvalis_install_packages
morvalis_build "$morvalis_root/build"
cd "$morvalis_root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 | tee ctest.log
summary=$(grep -E '% tests passed, [0-9]+ tests? failed out of [0-9]+' ctest.log | tail -n 1)

"$morvalis_root/tools/sanitize.sh"

# The normal suite's result once more, as the last line.
echo "$summary"
