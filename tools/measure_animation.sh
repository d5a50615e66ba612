#!/usr/bin/env bash
# Runs the main window animating under a private Xvfb and prints the frame
# cadence and the CPU use, at the design size and maximized on full HD.
#   tools/measure_animation.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
seconds=${2:-20}
probe="$build/bench/morvalis_animation_probe"
[ -x "$probe" ] || { echo "build $probe first (cmake --build $build)" >&2; exit 1; }
source "$root/tests/e2e/e2e_lib.sh"

e2e_start_xvfb 1920x1080
export QT_QPA_PLATFORM=xcb
"$probe" "$seconds"
"$probe" "$seconds" 1920x1080
