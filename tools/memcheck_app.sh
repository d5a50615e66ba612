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
source "$root/tests/e2e/e2e_lib.sh"

e2e_start_xvfb
E2E_WINDOW_TIMEOUT=180 e2e_launch valgrind --child-silent-after-fork=yes --leak-check=full \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --suppressions="$root/tools/valgrind.supp" --log-file="$PWD/memcheck-app.log" "$app"
click 452 645 # the start button
sleep "$seconds"
python3 "$root/tools/close_window.py" "$window"
status=0
wait "$app_pid" || status=$?
app_pid=""
echo "exit status $status"
sed -n '/HEAP SUMMARY/,$p' memcheck-app.log | sed 's/^==[0-9]*== //'
