#!/usr/bin/env bash
# Runs the real program animating under a private Xvfb and samples its
# resident memory once a minute; prints the growth after the first minute.
#   tools/measure_memory.sh [BUILD_DIR] [MINUTES]
set -euo pipefail
build=${1:-build}
minutes=${2:-10}
app="$build/app/morvalis"
[ -x "$app" ] || { echo "build $app first" >&2; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pid=""
trap 'kill $pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb

"$app" >"$work/app.log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morvalis$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The start button, in client coordinates (368, 633) + half its size.
xdotool mousemove $((X + 452)) $((Y + 645)) click 1

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
sleep 60
first=$(rss)
echo "after 1 min: ${first} kB"
for m in $(seq 2 "$minutes"); do
    sleep 60
    echo "after $m min: $(rss) kB"
done
last=$(rss)
echo "growth after the first minute: $((last - first)) kB"
