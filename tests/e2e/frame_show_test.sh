#!/usr/bin/env bash
# What the screen shows of the running clocks is a whole frame, pixel for
# pixel as drawn afresh, at a fractional device pixel ratio: QT_SCALE_FACTOR
# 1.25 on a 2560 × 1440 screen, the window maximized and zoomed twice
# (Ctrl+Plus). Only the parts of the picture that changed reach the screen
# each frame, so a device pixel the window system leaves out of them would
# keep an old frame's colour.
#
# The program, stopped (SIGSTOP) for each shot, traces the frames it has
# shown (MORVALIS_FRAME_TRACE); the shot must show the last or the one
# before (its pixels may still be on their way) exactly.
#
#   frame_show_test.sh path/to/morvalis path/to/render_frame
set -euo pipefail

app=${1:?usage: frame_show_test.sh path/to/morvalis path/to/render_frame}
render_frame=${2:?usage: frame_show_test.sh path/to/morvalis path/to/render_frame}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
[ -x "$app" ] || fail "$app is not an executable"
[ -x "$render_frame" ] || fail "$render_frame is not an executable"
command -v wmctrl >/dev/null || fail "wmctrl is not installed"

e2e_start_xvfb 2560x1440
e2e_start_openbox
export QT_SCALE_FACTOR=1.25
export MORVALIS_FRAME_TRACE="$work/frames"
e2e_launch "$app"
xdotool windowactivate --sync "$window" 2>/dev/null || true


wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
e2e_settle
xdotool key --clearmodifiers ctrl+plus
sleep 0.2
xdotool key --clearmodifiers ctrl+plus
e2e_settle
echo "maximized and zoomed twice: client area ${width}x${height} device pixels"
# The clocks run.
xdotool key --clearmodifiers alt+u
sleep 1.5

shots=8
for i in $(seq "$shots"); do
    kill -STOP "$app_pid"
    # What the program sent before it stopped reaches the screen.
    sleep 0.3
    import -window root "$work/shot$i.png"
    tail -n 2 "$work/frames" >"$work/frames$i"
    kill -CONT "$app_pid"
    sleep 0.37
done
read -r ms _ w h scale _ <<<"$(tail -n 1 "$work/frames")"
echo "picture ${w}x${h} at scale $scale; the last frame at $ms ms"
[ "$(awk -v s="$scale" 'BEGIN { print (s > 1.8 && s < 1.9) }')" = 1 ] \
    || fail "the picture's scale is $scale, want 1.875 (1.25 times the zoom's 150 %)"
# The clocks ran: the shots are of different frames.
[ "$(head -n 1 "$work/frames1" | cut -d' ' -f1)" != "$ms" ] || fail "the clocks did not run"

failed=0
for i in $(seq "$shots"); do
    if ! result=$(python3 "$here/frame_show_check.py" "$render_frame" "$work/shot$i.png" "$work/frames$i" 2>&1); then
        failed=$((failed + 1))
    fi
    echo "shot $i: $result"
done
[ "$failed" = 0 ] || fail "$failed of $shots shots differ from every frame the program had shown"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: at a pixel ratio of 1.25, maximized and zoomed, each of $shots shots is a whole fresh frame"
