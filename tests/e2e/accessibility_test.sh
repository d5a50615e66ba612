#!/usr/bin/env bash
# End-to-end test of what assistive tools see: the real program on a private
# Xvfb display, its own D-Bus session bus and accessibility bus, read through
# AT-SPI by tests/e2e/accessibility_check.py.
#
#   accessibility_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: accessibility_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
readonly python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (package python3-pyatspi)"

e2e_start_xvfb
e2e_start_buses

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_launch "$app"
timeout 60 "$python" "$(dirname "${BASH_SOURCE[0]}")/accessibility_check.py" \
    $((left + 292)) $((top + 646)) $((left + 452)) $((top + 645)) \
    || { cat "$work/app.log" "$work/launcher.log" >&2; fail "see above"; }
kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
