#!/usr/bin/env bash
# The controls can be reached on any screen: the real program under openbox
# on a screen of the given size and text scaling (Xft.dpi, as desktops set
# it). After the start the whole frame lies on the screen; after the start
# and after maximizing, the title bar, the speed field and the button lie
# wholly on it, and the button is drawn there.
#
#   screen_fit_test.sh path/to/morvalis WIDTHxHEIGHT DPI
set -euo pipefail

app=${1:?usage: screen_fit_test.sh path/to/morvalis WIDTHxHEIGHT DPI}
size=${2:?screen size}
dpi=${3:?Xft.dpi}
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
[ -x "$app" ] || fail "$app is not an executable"
command -v wmctrl >/dev/null || fail "wmctrl is not installed"

sw=${size%x*}
sh=${size#*x}
e2e_start_xvfb "$size"
e2e_start_openbox
e2e_set_dpi "$dpi"
e2e_launch "$app"

# Qt scales the whole window by Xft.dpi / 96; the strip is 91 logical
# pixels high at the bottom of the client area, the field and the button sit
# at fixed places in it.
ratio=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
# device X Y W H (logical, in the strip) -> "x0 y0 x1 y1" on the screen
device() {
    awk -v r="$ratio" -v l="$left" -v t="$top" -v h="$height" -v x="$1" -v y="$2" -v w="$3" -v hh="$4" 'BEGIN {
        strip = t + h - 91 * r
        printf "%d %d %d %d\n", l + x * r, strip + y * r, l + (x + w) * r, strip + (y + hh) * r }'
}

# on_screen STATE: everything that must be reachable is on the screen.
on_screen() {
    local what name x y w h x0 y0 x1 y1 fl fr ft fb
    IFS=', ' read -r fl fr ft fb <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')"
    [ -n "$fb" ] || { echo "$1: openbox reports no frame"; return 1; }
    [ $((top - ft)) -ge 0 ] || { echo "$1: the title bar starts at y = $((top - ft))"; return 1; }
    if [ "$1" = start ] && { [ $((left - fl)) -lt 0 ] || [ $((left + width + fr)) -gt "$sw" ] \
        || [ $((top + height + fb)) -gt "$sh" ]; }; then
        echo "$1: the frame $((width + fl + fr))x$((height + ft + fb)) at ($((left - fl)), $((top - ft))) leaves the screen"
        return 1
    fi
    for what in "field 272 20 65 22" "button 368 18 169 25"; do
        read -r name x y w h <<<"$what"
        read -r x0 y0 x1 y1 <<<"$(device "$x" "$y" "$w" "$h")"
        if [ "$x0" -lt 0 ] || [ "$y0" -lt 0 ] || [ "$x1" -gt "$sw" ] || [ "$y1" -gt "$sh" ]; then
            echo "$1: the $name at ($x0, $y0)-($x1, $y1) is not wholly on the ${sw}x${sh} screen" \
                "(client ${width}x${height} at $left, $top)"
            return 1
        fi
    done
    # The button looks like one: dark caption text, strip grey beside it.
    # Only that part of the screen is taken (a 4K screenshot is slow).
    read -r x0 y0 x1 y1 <<<"$(device 368 18 169 25)"
    local ink strip
    import -window root -crop "$((x1 - x0 + 8))x$((y1 - y0))+$((x0 - 8))+$y0" +repage "$work/$1.png"
    ink=$(convert "$work/$1.png" -crop "$((x1 - x0))x$((y1 - y0))+8+0" -colorspace gray \
        -format '%[fx:int(255*minima)]' info:)
    [ "$ink" -lt 100 ] || { echo "$1: no caption text where the button should be"; return 1; }
    strip=$(convert "$work/$1.png" -crop "1x1+0+$(((y1 - y0) / 2))" -depth 8 txt:- | sed -n '2s/^[^(]*(\([0-9,]*\).*/\1/p')
    [ "$strip" = "240,240,240" ] || { echo "$1: beside the button is $strip, not the strip's grey"; return 1; }
}

# Polled: the window manager frames and places the window a little after
# it maps, and the program fits itself once it knows the frame.
settle() {
    local why=""
    for _ in $(seq 30); do
        e2e_read_geometry
        if why=$(on_screen "$1"); then return 0; fi
        sleep 0.2
    done
    fail "$why (client ${width}x${height} at $left, $top)"
}
settle start
echo "start: client ${width}x${height} at ($left, $top)"

normal_width=$width
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
for _ in $(seq 50); do
    xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
    sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the window did not maximize"
settle maximized
echo "maximized: client ${width}x${height} at ($left, $top) (was ${normal_width} wide)"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited"
echo "PASS: on ${size} at ${dpi} dpi the title bar, the speed field and the button can be reached"
