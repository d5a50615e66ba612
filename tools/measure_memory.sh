#!/usr/bin/env bash
# Runs the real program animating under a private Xvfb and samples its
# resident memory once a minute; prints the growth after the first minute.
#   tools/measure_memory.sh [BUILD_DIR] [MINUTES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
minutes=${2:-10}
source "$root/tests/e2e/e2e_lib.sh"
e2e_start "$build/app/morvalis"
click 452 645 # the start button

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status"; }
sleep 60
first=$(rss)
echo "after 1 min: ${first} kB"
for m in $(seq 2 "$minutes"); do
    sleep 60
    echo "after $m min: $(rss) kB"
done
echo "growth after the first minute: $(($(rss) - first)) kB"
