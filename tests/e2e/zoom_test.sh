#!/usr/bin/env bash
# The presentation zoom in the real program: Ctrl+Plus twice makes the
# picture half as large again (the caption "Bewegte Uhr" grows by 1.5; on a
# full-HD screen the window grows with it), Ctrl+0 brings back the picture's
# 100 % pixels.
#
#   zoom_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: zoom_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
[ -x "$app" ] || fail "$app is not an executable"

e2e_start_xvfb 1920x1080
e2e_start_openbox
e2e_launch "$app"
xdotool windowactivate --sync "$window" 2>/dev/null || true

# caption NAME ZOOM -> "w h" of the caption "Bewegte Uhr": the ink in the
# picture's top-left corner above the moving clock (30..300 × 5..48 at
# 100 %, scaled by the zoom).
zoom=1
caption() {
    local w h _
    read -r w h _ <<<"$(ink_box "$1" $((left + 30 * $2 / 100)) $((top + 5 * $2 / 100)) $((270 * $2 / 100)) \
        $((43 * $2 / 100)))"
    echo "$w $h"
}

# await WHAT CONDITION...: screenshots until the condition holds on "now".
await() {
    local what=$1
    shift
    for _ in $(seq 40); do
        e2e_read_geometry # a growing window may move
        shot now
        read -r cw ch <<<"$(caption now "$zoom")"
        if "$@"; then return 0; fi
        sleep 0.25
    done
    fail "$what (caption ${cw}x${ch})"
}

zoom=100
drawn() { [ "$ch" -gt 0 ]; }
await "no caption 'Bewegte Uhr' in the first frame" drawn
# The client area alone, since the window may move while it grows.
convert "$work/now.png" -crop "${width}x${height}+${left}+${top}" +repage "$work/before.png"
read -r w1 h1 <<<"$(left=0 top=0 caption before 100)"

xdotool key --clearmodifiers ctrl+plus
sleep 0.2
xdotool key --clearmodifiers ctrl+plus
zoom=150
larger() { awk -v a="$h1" -v b="$ch" -v c="$w1" -v d="$cw" 'BEGIN { exit !(b >= 1.35 * a && b <= 1.65 * a && d >= 1.4 * c && d <= 1.6 * c) }'; }
await "after Ctrl+Plus twice the caption is not 1.5 times its ${w1}x${h1}" larger
echo "caption 'Bewegte Uhr': ${w1}x${h1} at 100 %, ${cw}x${ch} at 150 %"

# The captions do not move with time; the clocks do, so only the captions
# are compared with the picture before the zoom.
xdotool key --clearmodifiers ctrl+0
zoom=100
same() {
    convert "$work/now.png" -crop "${width}x${height}+${left}+${top}" +repage "$work/client.png"
    local left=0 top=0
    [ "$(differing before client 30 5 270 43)" = 0 ] && [ "$(differing before client 30 290 270 40)" = 0 ] \
        && [ "$(differing before client 400 290 210 40)" = 0 ]
}
await "after Ctrl+0 the captions differ from the picture before zooming" same

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: Ctrl+Plus twice zooms to 150 %, Ctrl+0 restores the picture"
