#!/usr/bin/env bash
# End-to-end test of the animation in the real program: the first frame
# shows both clocks, the path and both dials; the button starts the
# animation and stops it again; typing a new speed redraws at once.
#
#   animation_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: animation_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_start "$app"

readonly picture="0 0 1008 615"
readonly button_x=452 button_y=645 field_x=292 field_y=646

# The first frame, at a scene time near 0 and speed 0.3 (polled: it arrives
# a little after the window maps). Of the path's first leg only the pixel
# just above the lower mirror is never under the moving pulse.
first_frame_ok() {
    local expect
    for expect in "90 554 0,255,255" "90 60 0,255,255" "90 261 0,0,255" "232 458 0,128,0" "40 300 255,255,255"; do
        read -r x y rgb <<<"$expect"
        [ "$(pixel start "$x" "$y")" = "$rgb" ] || { echo "($x, $y) is $(pixel start "$x" "$y"), want $rgb"; return 1; }
    done
    # Captions and dial readings are drawn in black.
    [ "$(darkest start 50 20 120 20)" -lt 60 ] || { echo "no caption 'Bewegte Uhr'"; return 1; }
    [ "$(darkest start 320 380 60 30)" -lt 60 ] || { echo "no reading on the resting dial"; return 1; }
}
ok=""
for _ in $(seq 40); do
    shot start
    if why=$(first_frame_ok); then ok=yes; break; fi
    sleep 0.25
done
[ -n "$ok" ] || fail "first frame: $why"

# Stopped: nothing asks for frames, so the picture stands still.
sleep 0.5
shot still
[ "$(differing start still $picture)" = 0 ] || fail "the picture changed before the animation was started"

# Running: the pulses move between two screenshots.
click $button_x $button_y
sleep 1
shot run1
sleep 0.4
shot run2
[ "$(differing run1 run2 $picture)" -gt 50 ] || fail "the picture did not change while running"
[ "$(differing start run2 0 40 300 250)" -gt 50 ] || fail "the moving clock did not move"

# Stopped again by the second press.
click $button_x $button_y
sleep 0.3
shot stop1
sleep 0.5
shot stop2
[ "$(differing stop1 stop2 $picture)" = 0 ] || fail "the picture kept changing after the second press"

# A new speed, typed while stopped, draws a frame at once: the dilatation
# factor below the dials changes from 1,048 to 2,294.
click $field_x $field_y
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "0.9"
sleep 0.3
shot typed
[ "$(differing stop2 typed 440 550 130 30)" -gt 20 ] || fail "typing a speed did not redraw the factor"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: first frame, start, stop and a typed speed as expected"
