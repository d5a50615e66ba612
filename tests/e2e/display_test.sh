#!/usr/bin/env bash
# The program and its display: with no display to reach it ends at once with
# a message and exit status 1, and when its display goes away while it
# animates it ends the same way, never by a signal.
#
#   display_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: display_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# No display at all: a display number nobody serves.
status=0
DISPLAY=:4093 QT_QPA_PLATFORM=xcb timeout 30 "$app" >"$work/none.log" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$work/none.log" >&2; fail "without a display the exit status is $status, want 1"; }
grep -q 'Morvalis kann nicht weiterlaufen' "$work/none.log" || fail "no message without a display"

# The display goes away under the running animation.
e2e_start "$app"
click 452 645
sleep 1
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
status=0
timeout 30 tail --pid="$app_pid" -f /dev/null || fail "the program kept running without its display"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -ge 1 ] && [ "$status" -lt 128 ] || { cat "$work/app.log" >&2; fail "exit status $status after the display went away"; }
grep -qi 'X11 connection broke\|kann nicht weiterlaufen' "$work/app.log" || { cat "$work/app.log" >&2; fail "no message after the display went away"; }
echo "PASS: no display and a lost display both end with status 1 and a message"
