#!/usr/bin/env bash
# The picture at a device pixel ratio of 2 (Xft.dpi 192, as desktops set it
# for 200 %): drawn at the screen's resolution, not blown up from a picture
# of half the size. Its captions are twice as tall in device pixels as at
# 100 %, and the picture is not what doubling each pixel of a half-size
# picture gives.
#
#   scale_test.sh path/to/morvalis
set -euo pipefail

app=${1:?usage: scale_test.sh path/to/morvalis}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
[ -x "$app" ] || fail "$app is not an executable"

e2e_start_xvfb 2560x1600
e2e_start_openbox

# caption NAME RATIO -> "w h" of the caption "Bewegte Uhr": the ink in the
# picture's top-left corner above the moving clock (logical 30..300 ×
# 5..48, scaled).
caption() {
    local w h _
    read -r w h _ <<<"$(ink_box "$1" $((left + 30 * $2)) $((top + 5 * $2)) $((270 * $2)) $((43 * $2)))"
    echo "$w $h"
}

# first_frame NAME RATIO: waits for the first frame's caption.
first_frame() {
    for _ in $(seq 60); do
        shot "$1"
        read -r cw ch <<<"$(caption "$1" "$2")"
        [ "$ch" -gt 0 ] && return 0
        sleep 0.25
    done
    fail "no caption 'Bewegte Uhr' in the picture at ${2}x"
}

e2e_launch "$app"
first_frame one 1
read -r w1 h1 <<<"$(caption one 1)"
e2e_stop_app

e2e_set_dpi 192
e2e_launch "$app"
[ "$width" = 2016 ] && [ "$height" = 1412 ] || fail "at 200 % the client area is ${width}x${height}, want 2016x1412"
first_frame two 2
read -r w2 h2 <<<"$(caption two 2)"
echo "caption 'Bewegte Uhr': ${w1}x${h1} at 100 %, ${w2}x${h2} device pixels at 200 %"
awk -v a="$h1" -v b="$h2" 'BEGIN { exit !(b >= 1.7 * a && b <= 2.3 * a) }' \
    || fail "the caption is $h2 device pixels tall at 200 %, want about twice $h1"
awk -v a="$w1" -v b="$w2" 'BEGIN { exit !(b >= 1.8 * a && b <= 2.2 * a) }' \
    || fail "the caption is $w2 device pixels wide at 200 %, want about twice $w1"

# Halved and doubled again by dropping and repeating pixels, a picture that
# was itself blown up from half its size comes back unchanged. A picture
# drawn at the full resolution loses its finer text and curves.
picture="2016x1230+$left+$top"
convert "$work/two.png" -crop "$picture" +repage "$work/picture.png"
convert "$work/picture.png" -sample 50% -sample 200% "$work/doubled.png"
lost=$(compare -metric AE "$work/picture.png" "$work/doubled.png" null: 2>&1 | sed 's/[^0-9].*//' || true)
echo "$lost device pixels change when the picture is halved and doubled"
[ "$lost" -gt 2000 ] || fail "the picture at 200 % is a pixel doubling of a half-size one ($lost pixels differ)"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: at 200 % the picture is drawn at the screen's resolution"
