# Shared by the end-to-end tests: a private Xvfb display (with a window
# manager only where a test starts one), the real program on it, its window,
# screenshots and pixel probes. Sourced.
#
# After `e2e_start APP`: DISPLAY, $work (a scratch folder), $window (the
# program's window id), $left/$top/$width/$height (its client area on the
# screen) and $app_pid are set; everything is torn down on exit. The
# measuring scripts in tools/ use it too.

readonly screen_w=1280 screen_h=1024

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wm_pid=""
bus_pid=""
launcher_pid=""
e2e_cleanup() {
    # The program first, while its buses are still there to leave.
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap e2e_cleanup EXIT

# e2e_await_report FILE PID LOG NAME: waits up to 20 s for the server PID to
# write what it reports (a display number, a bus address) to FILE through a
# descriptor; fails with its LOG if it ends first.
e2e_await_report() {
    local file=$1 pid=$2 log=$3 name=$4
    for _ in $(seq 200); do
        [ -s "$file" ] && return 0
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "$name did not start"; }
        sleep 0.1
    done
    fail "$name reported nothing within 20 s"
}

# e2e_start_xvfb [WIDTHxHEIGHT]: a private X server; exports DISPLAY.
e2e_start_xvfb() {
    local size=${1:-${screen_w}x${screen_h}} tool
    for tool in Xvfb xdotool xwininfo xprop import convert compare timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    # With -displayfd, Xvfb itself picks a free display number and writes it
    # to the descriptor once it accepts connections. -noreset: otherwise the
    # server resets whenever its last client leaves (a probe such as xprop
    # before the window manager has connected), refusing the clients that
    # arrive during the reset and dropping resources such as Xft.dpi.
    # A second server in the same script must not read the first one's
    # number before its own shell has truncated the file.
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    e2e_await_report "$work/display" "$xvfb_pid" "$work/xvfb.log" Xvfb
    export DISPLAY=":$(head -n 1 "$work/display")"
    echo "Xvfb on $DISPLAY"
}

# e2e_start_buses: a D-Bus session bus and an accessibility bus of our own,
# so nothing on the machine hears or answers; exports
# DBUS_SESSION_BUS_ADDRESS. Programs started afterwards find them.
e2e_start_buses() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || fail "$launcher is missing (package at-spi2-core)"
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing (package dbus)"
    # Not forked, so this shell is its parent and reaps it.
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
    bus_pid=$!
    e2e_await_report "$work/bus" "$bus_pid" "$work/bus.log" dbus-daemon
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    launcher_pid=$!
}

# e2e_launch COMMAND...: runs the program (or a tool wrapping it) on that
# display and waits up to E2E_WINDOW_TIMEOUT seconds (30) for its window.
e2e_launch() {
    QT_QPA_PLATFORM=xcb "$@" >"$work/app.log" 2>&1 &
    app_pid=$!

    window=$(timeout "${E2E_WINDOW_TIMEOUT:-30}" xdotool search --sync --onlyvisible --name '^Morvalis$' | head -n 1) || true
    [ -n "$window" ] || { cat "$work/app.log" >&2; fail "no visible window titled Morvalis in time"; }
    e2e_read_geometry
}

# e2e_read_geometry: $left/$top/$width/$height of the window's client area
# again (after the window manager has moved or resized it).
e2e_read_geometry() {
    local info
    info=$(xwininfo -id "$window")
    field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
    width=$(field Width)
    height=$(field Height)
    left=$(field 'Absolute upper-left X')
    top=$(field 'Absolute upper-left Y')
}

# e2e_settle: waits until the client area stops changing size.
e2e_settle() {
    local last=""
    for _ in $(seq 40); do
        sleep 0.25
        e2e_read_geometry
        [ "$last" = "$width $height" ] && return 0
        last="$width $height"
    done
}

# e2e_stop_app: ends the program started by e2e_launch.
e2e_stop_app() {
    [ -z "$app_pid" ] || { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
    app_pid=""
}

# e2e_start_openbox: a window manager on the display, so the program meets
# frames, title bars and maximizing as on a desktop. Also keeps the X server
# from resetting (and dropping its resources) between programs.
e2e_start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/openbox.log" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY went away before openbox started"
    fail "openbox did not start on $DISPLAY"
}

# e2e_set_dpi DPI: the desktop's text scaling as desktops set it (Xft.dpi;
# 96 is 100 %). Programs started afterwards read it.
e2e_set_dpi() {
    command -v xrdb >/dev/null || fail "xrdb is not installed"
    echo "Xft.dpi: $1" | xrdb -nocpp -merge
}

# ink_box NAME X Y W H (screen coordinates) -> "W H X Y" of the dark pixels'
# bounding box there, relative to that rectangle; "0 0 0 0" if none.
ink_box() {
    local box
    box=$(convert "$work/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% -negate \
        -format '%@' info: 2>/dev/null)
    if [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" != "$4" ]; then
        echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
    else
        echo "0 0 0 0"
    fi
}

# e2e_start APP: both of the above for the program itself.
e2e_start() {
    [ -x "$1" ] || fail "$1 is not an executable"
    e2e_start_xvfb
    e2e_launch "$1"
}

# shot NAME: a screenshot of the whole screen as $work/NAME.png
shot() {
    import -window root "$work/$1.png"
}

# pixel NAME x y (client coordinates) -> "r,g,b"
pixel() {
    convert "$work/$1.png" -crop "1x1+$((left + $2))+$((top + $3))" -depth 8 txt:- \
        | sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# darkest NAME x y w h (client coordinates) -> darkest red value, 0-255
darkest() {
    convert "$work/$1.png" -crop "$4x$5+$((left + $2))+$((top + $3))" -depth 8 -format '%[fx:int(255*minima.r)]' info:
}

# differing A B x y w h (client coordinates) -> how many pixels differ there
differing() {
    local geometry="$5x$6+$((left + $3))+$((top + $4))"
    convert "$work/$1.png" -crop "$geometry" +repage "$work/$1-crop.png"
    convert "$work/$2.png" -crop "$geometry" +repage "$work/$2-crop.png"
    compare -metric AE "$work/$1-crop.png" "$work/$2-crop.png" null: 2>&1 | sed 's/[^0-9].*//'
}

# click x y (client coordinates)
click() {
    xdotool mousemove "$((left + $1))" "$((top + $2))" click 1
}
