#!/usr/bin/env bash
# Zoom and presentation in the real program under openbox on one screen:
# Ctrl+Plus enlarges the design-size window first (at 150 % it is half as
# large again), Ctrl+0 brings it back; maximized, the zoom keeps the window;
# F11 fills the whole screen and Escape leaves it. With a folder as third
# argument the client area is kept there at 100, 150, 200 and 300 % in the
# design-size window and maximized, and the presentation.
#
#   presentation_test.sh path/to/morvalis WIDTHxHEIGHT [folder]
set -euo pipefail

app=${1:?usage: presentation_test.sh path/to/morvalis WIDTHxHEIGHT [folder]}
size=${2:?screen size}
keep=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
[ -x "$app" ] || fail "$app is not an executable"
command -v wmctrl >/dev/null || fail "wmctrl is not installed"
sw=${size%x*}
sh=${size#*x}
tag=$size

e2e_start_xvfb "$size"
e2e_start_openbox
e2e_launch "$app"
xdotool windowactivate --sync "$window" 2>/dev/null || true
# The clocks run, so the shots show the path and the readings.
xdotool key --clearmodifiers alt+u


# keep_shot NAME: the client area as $keep/NAME.png.
keep_shot() {
    e2e_settle
    sleep 0.3
    [ -n "$keep" ] || return 0
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "$keep/$1.png"
}

# zoom_to PERCENT: Ctrl+Plus until the program's steps reach it (or refuse).
steps=(100 125 150 200 250 300)
zoom_to() {
    xdotool key --clearmodifiers ctrl+0
    local s
    for s in "${steps[@]:1}"; do
        [ "$s" -le "$1" ] || break
        xdotool key --clearmodifiers ctrl+plus
        sleep 0.15
    done
}

e2e_settle
read -r w100 h100 <<<"$width $height"
keep_shot "window-$tag-zoom100"
for z in 150 200 300; do
    zoom_to "$z"
    keep_shot "window-$tag-zoom$z"
    if [ "$z" = 150 ]; then
        [ "$width" -ge $((w100 * 14 / 10)) ] || fail "at 150 % the window is ${width}x${height}, not grown from ${w100}x${h100}"
    fi
    [ "$width" -le "$sw" ] && [ "$height" -le "$sh" ] || fail "at $z % the window is ${width}x${height}, beyond the screen"
done
xdotool key --clearmodifiers ctrl+0
e2e_settle
[ "$width $height" = "$w100 $h100" ] || fail "Ctrl+0 left the window at ${width}x${height}, not ${w100}x${h100}"

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
e2e_settle
read -r wmax hmax <<<"$width $height"
for z in 100 150 200 300; do
    zoom_to "$z"
    keep_shot "maximized-$tag-zoom$z"
    [ "$width $height" = "$wmax $hmax" ] || fail "zooming to $z % resized the maximized window to ${width}x${height}"
done
xdotool key --clearmodifiers ctrl+0

xdotool key --clearmodifiers F11
e2e_settle
[ "$width $height" = "$sw $sh" ] || fail "F11 shows ${width}x${height}, not the whole ${sw}x${sh} screen"
keep_shot "present-$tag"
xdotool key --clearmodifiers Escape
e2e_settle
[ "$width $height" = "$wmax $hmax" ] || fail "Escape left ${width}x${height}, not the maximized ${wmax}x${hmax}"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: zoom grows the window (${w100}x${h100} to 150 %), keeps the maximized one; F11 fills ${sw}x${sh}, Escape leaves"
