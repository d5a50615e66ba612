#!/usr/bin/env bash
# Runs the main window animating under a private Xvfb and prints the frame
# cadence and the CPU use, at the design size and maximized on full HD.
#   tools/measure_animation.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
probe="$build/bench/morvalis_animation_probe"
[ -x "$probe" ] || { echo "build $probe first (cmake --build $build)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb

"$probe" "$seconds"
"$probe" "$seconds" 1920x1080
