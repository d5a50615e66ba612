#!/usr/bin/env bash
# End-to-end test of what assistive tools see: the real program on a private
# Xvfb display, its own D-Bus session bus and accessibility bus, read through
# AT-SPI by tests/e2e/accessibility_check.py.
#
#   accessibility_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: accessibility_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
readonly launcher=/usr/libexec/at-spi-bus-launcher python=/usr/bin/python3
[ -x "$launcher" ] || fail "$launcher is missing (package at-spi2-core)"
command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing (package dbus)"
"$python" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (package python3-pyatspi)"

e2e_start_xvfb

# A session bus of our own, so nothing on the machine hears or answers.
# Not forked, so this shell is its parent and reaps it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
bus_pid=$!
launcher_pid=""
stop_buses() {
    # The program first, while its buses are still there to leave.
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null || true
    kill "$bus_pid" 2>/dev/null || true
    e2e_cleanup
}
trap stop_buses EXIT
e2e_await_report "$work/bus" "$bus_pid" "$work/bus.log" dbus-daemon
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_launch "$app"
timeout 60 "$python" "$(dirname "${BASH_SOURCE[0]}")/accessibility_check.py" \
    $((left + 292)) $((top + 646)) $((left + 452)) $((top + 645)) \
    || { cat "$work/app.log" "$work/launcher.log" >&2; fail "see above"; }
kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
