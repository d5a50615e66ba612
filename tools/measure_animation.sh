#!/usr/bin/env bash
# Runs the main window animating under a private Xvfb with openbox and prints
# the frame cadence and the CPU use of the program and of the X server (from
# /proc/PID/stat): at the design size and maximized on full HD, 4K and 8K.
#   tools/measure_animation.sh [BUILD_DIR] [SECONDS] [CASE...]
# A CASE is SCREEN:WINDOW, e.g. 1920x1080:design or 3840x2160:max; the
# default is those four, then 1920x1080:floor. WINDOW floor runs the Qt floor
# probe instead: Qt's own cost for the window's work per frame at the design
# size, without the scene; floor-timer, floor-label and floor-box run a part
# of it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(1920x1080:design 1920x1080:max 3840x2160:max 7680x4320:max 1920x1080:floor)
probe="$build/bench/morvalis_animation_probe"
floor_probe="$build/bench/morvalis_qt_floor_probe"
for tool in "$probe" "$floor_probe"; do
    [ -x "$tool" ] || { echo "build $tool first (cmake -S . -B $build -DMORVALIS_BUILD_BENCH=ON && cmake --build $build)" >&2; exit 1; }
done
command -v openbox >/dev/null || { echo "openbox is not installed" >&2; exit 1; }
source "$root/tests/e2e/e2e_lib.sh"
export QT_QPA_PLATFORM=xcb

wm_pid=""
for case in "${cases[@]}"; do
    screen=${case%%:*}
    window=${case#*:}
    [ "$window" = design ] && window=""
    e2e_start_xvfb "$screen"
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    # openbox announces itself on the root window once it manages windows.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    echo "== screen $screen, window ${window:-design size}"
    case $window in
    floor) MORVALIS_XSERVER_PID=$xvfb_pid "$floor_probe" "$seconds" both ;;
    floor-*) MORVALIS_XSERVER_PID=$xvfb_pid "$floor_probe" "$seconds" "${window#floor-}" ;;
    *) MORVALIS_XSERVER_PID=$xvfb_pid "$probe" "$seconds" $window ;;
    esac
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wm_pid="" xvfb_pid=""
done
