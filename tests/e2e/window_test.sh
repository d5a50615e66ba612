#!/usr/bin/env bash
# End-to-end test of the real program: starts it on a private Xvfb display
# (no window manager), finds its window by the title, checks the client size,
# the position, the hints given to window managers, and in a screenshot the
# white picture area above the grey control strip.
#
#   window_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: window_test.sh path/to/morvalis}
readonly client_w=1008 client_h=706 strip_h=91

source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_start "$app"

# Client size and position: centred on the (only, primary) screen.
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
check_picture() {
    local strip_top=$((client_h - strip_h)) x y
    for xy in "0 0" "10 10" "504 300" "1007 0" "1007 $((strip_top - 1))" "0 $((strip_top - 1))"; do
        read -r x y <<<"$xy"
        [ "$(pixel shot "$x" "$y")" = "255,255,255" ] || { echo "picture ($x, $y) is $(pixel shot "$x" "$y")"; return 1; }
    done
    for xy in "0 $strip_top" "1007 $strip_top" "5 700" "1000 $((client_h - 1))" "560 690" "800 640"; do
        read -r x y <<<"$xy"
        [ "$(pixel shot "$x" "$y")" = "240,240,240" ] || { echo "strip ($x, $y) is $(pixel shot "$x" "$y")"; return 1; }
    done
    # The strip's controls are drawn: dark text in the speed caption, the
    # button and the explanation line.
    [ "$(darkest shot 24 $((strip_top + 24)) 220 14)" -lt 100 ] || { echo "no caption text"; return 1; }
    [ "$(darkest shot 368 $((strip_top + 18)) 169 25)" -lt 100 ] || { echo "no button"; return 1; }
    [ "$(darkest shot 24 $((strip_top + 56)) 600 14)" -lt 100 ] || { echo "no explanation text"; return 1; }
}
ok=""
for _ in $(seq 40); do
    shot shot
    if why=$(check_picture); then
        ok=yes
        break
    fi
    sleep 0.25
done
[ -n "$ok" ] || fail "screenshot: $why"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: window ${width}x${height} at ($left, $top), strip and picture as expected"
