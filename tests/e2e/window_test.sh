#!/usr/bin/env bash
# End-to-end test of the real program: starts it on a private Xvfb display
# (no window manager), finds its window by the title, checks the client size,
# the position, the hints given to window managers, and in a screenshot the
# white picture area above the grey control strip.
#
#   window_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: window_test.sh path/to/morvalis}
readonly screen_w=1280 screen_h=1024 client_w=1008 client_h=706 strip_h=91

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xwininfo xprop import convert timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$app" ] || fail "$app is not an executable"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# With -displayfd, Xvfb itself picks a free display number and writes it to
# the descriptor once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display within 20 s"
export DISPLAY=":$(head -n 1 "$work/display")"
echo "Xvfb on $DISPLAY"

QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morvalis$' | head -n 1) || true
[ -n "$window" ] || { cat "$work/app.log" >&2; fail "no visible window titled Morvalis within 30 s"; }

# Client size and position: centred on the (only, primary) screen.
info=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
width=$(field Width)
height=$(field Height)
left=$(field 'Absolute upper-left X')
top=$(field 'Absolute upper-left Y')
[ "$width" = "$client_w" ] && [ "$height" = "$client_h" ] || fail "client size ${width}x${height}, want ${client_w}x${client_h}"
[ "$left" = $(((screen_w - client_w) / 2)) ] && [ "$top" = $(((screen_h - client_h) / 2)) ] \
    || fail "window at ($left, $top), not centred"

# What a window manager is told: the title, an icon, no minimize button,
# maximize allowed, and a size it cannot drag away from.
props=$(xprop -id "$window" WM_NAME _NET_WM_NAME _NET_WM_ICON _MOTIF_WM_HINTS WM_NORMAL_HINTS)
grep -q 'WM_NAME(.*) = "Morvalis"' <<<"$props" || fail "title is not Morvalis"
grep -q '_NET_WM_ICON(CARDINAL) = ' <<<"$props" || fail "no window icon"
grep -q 'program specified minimum size: 1008 by 706' <<<"$props" || fail "no minimum size hint"
grep -q 'program specified base size: 1008 by 706' <<<"$props" || fail "no base size hint"
grep -Eq 'program specified resize increment: [0-9]{5,} by [0-9]{5,}' <<<"$props" || fail "no resize increment hint"
motif=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props")
IFS=', ' read -r mwm_flags mwm_functions _ <<<"$motif"
(( mwm_flags & 1 )) || fail "no Motif function hints"
(( mwm_functions & 16 )) || fail "maximize is not offered"
(( !(mwm_functions & 8) )) || fail "minimize is offered"

# The picture: white above, the grey strip in the bottom 91 pixels. Polled,
# since the first frame arrives a little after the window maps.
pixel() { # x y (client coordinates) -> "r,g,b"
    convert "$work/shot.png" -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- \
        | sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
darkest() { # x y w h (client coordinates) -> darkest red value, 0-255
    convert "$work/shot.png" -crop "$3x$4+$((left + $1))+$((top + $2))" -depth 8 -format '%[fx:int(255*minima.r)]' info:
}
check_picture() {
    local strip_top=$((client_h - strip_h)) x y
    for xy in "0 0" "10 10" "504 300" "1007 0" "1007 $((strip_top - 1))" "0 $((strip_top - 1))"; do
        read -r x y <<<"$xy"
        [ "$(pixel "$x" "$y")" = "255,255,255" ] || { echo "picture ($x, $y) is $(pixel "$x" "$y")"; return 1; }
    done
    for xy in "0 $strip_top" "1007 $strip_top" "5 700" "1000 $((client_h - 1))" "560 690" "800 640"; do
        read -r x y <<<"$xy"
        [ "$(pixel "$x" "$y")" = "240,240,240" ] || { echo "strip ($x, $y) is $(pixel "$x" "$y")"; return 1; }
    done
    # The strip's controls are drawn: dark text in the speed caption, the
    # button and the explanation line.
    [ "$(darkest 24 $((strip_top + 24)) 220 14)" -lt 100 ] || { echo "no caption text"; return 1; }
    [ "$(darkest 368 $((strip_top + 18)) 169 25)" -lt 100 ] || { echo "no button"; return 1; }
    [ "$(darkest 24 $((strip_top + 56)) 600 14)" -lt 100 ] || { echo "no explanation text"; return 1; }
}
ok=""
for _ in $(seq 40); do
    import -window root "$work/shot.png"
    if why=$(check_picture); then
        ok=yes
        break
    fi
    sleep 0.25
done
[ -n "$ok" ] || fail "screenshot: $why"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: window ${width}x${height} at ($left, $top), strip and picture as expected"
