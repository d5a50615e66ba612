#!/usr/bin/env bash
# Valgrind's memcheck on the real program: started under a private Xvfb,
# animated for a few seconds, then closed the way a window manager closes it.
# Prints valgrind's error and leak summaries; the full log stays in
# memcheck-app.log.
#   tools/memcheck_app.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
seconds=${2:-5}
app="$build/app/morvalis"
[ -x "$app" ] || { echo "build $app first" >&2; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pid=""
trap 'kill $pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb

supp=()
[ -f "$root/tools/valgrind.supp" ] && supp=(--suppressions="$root/tools/valgrind.supp")
valgrind --child-silent-after-fork=yes --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    "${supp[@]}" --log-file=memcheck-app.log "$app" &
pid=$!
window=$(timeout 180 xdotool search --sync --onlyvisible --name '^Morvalis$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 452)) $((Y + 645)) click 1
sleep "$seconds"
python3 "$root/tools/close_window.py" "$window"
wait "$pid"
status=$?
pid=""
echo "exit status $status"
sed -n '/HEAP SUMMARY/,$p' memcheck-app.log | sed 's/^==[0-9]*== //'
