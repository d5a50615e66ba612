#!/usr/bin/env bash
# The web edition's tests, each with a clear PASS or FAIL:
#   number-texts, core         the GoogleTest suites of the number texts and of
#                              the core (its behaviour table and the speed
#                              field's rules), as WebAssembly under node
#   pixel-parity               WebAssembly frames equal the native raster frames
#   browser                    the single file in headless chromium, network off,
#                              checked by axe-core (npm, in tests/web)
#   sound                      the page's ticks, recorded from its audio graph
#                              in chromium, keep both clocks' rhythm
#   devices                    phone, tablet and touch-laptop shapes with touch
#                              in chromium, and a hidden page
#   firefox                    the single file in Firefox ESR (WebDriver BiDi)
#   webkit                     the single file in WebKitGTK (WebKitWebDriver)
#   site                       the site over HTTP: installable, works offline
#   lighthouse                 the single file's Lighthouse mobile performance
#                              score is at least 85 (npm, in tests/web)
# Builds the web edition first (tools/build_web.sh); the native build folder
# (default build/) provides tools/render_frame and morvalis-export.
#   tools/test_web.sh [NATIVE_BUILD [WEB_BUILD]]
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=$(realpath -m "${1:-$root/build}")
web=$(realpath -m "${2:-$root/build-web}")
began=$SECONDS

if ! "$root/tools/build_web.sh" "$web" || ! cmake --build "$native" --target render_frame morvalis-export; then
    echo "web tests: FAIL (the build failed)"
    exit 1
fi

status=0
run() {
    local name=$1
    shift
    echo "--- web test $name"
    if "$@"; then
        echo "web test $name: PASS"
    else
        echo "web test $name: FAIL"
        status=1
    fi
}
run number-texts node "$web/wasm/tests/web/web_number_text_test.js"
run core node "$web/wasm/tests/web/web_core_test.js"
run pixel-parity node "$root/tests/web/pixel_parity.mjs" "$web/wasm/web/morvalis-engine.js" \
    "$native/tools/render_frame"
# axe-core, the accessibility checker the browser test runs in the page,
# and Lighthouse.
if [ ! -f "$root/tests/web/node_modules/axe-core/axe.min.js" ] || [ ! -d "$root/tests/web/node_modules/lighthouse" ]; then
    npm ci --prefix "$root/tests/web" --no-audit --no-fund >&2 || echo "web tests: npm could not install the test tools"
fi
run browser /usr/bin/python3 "$root/tests/web/browser_test.py" "$web/morvalis.html" "$native/tools/render_frame" \
    "$native/export/morvalis-export"
# A browser that hangs fails its test instead of stalling the run.
limit=(timeout --kill-after=10 180)
run sound "${limit[@]}" /usr/bin/python3 "$root/tests/web/sound_test.py" "$web/morvalis.html"
run devices "${limit[@]}" /usr/bin/python3 "$root/tests/web/devices_test.py" "$web/morvalis.html"
run firefox "${limit[@]}" node --experimental-websocket --no-warnings "$root/tests/web/firefox_test.mjs" \
    "$web/morvalis.html"
run webkit "${limit[@]}" /usr/bin/python3 "$root/tests/web/webkit_test.py" "$web/morvalis.html"
run site "${limit[@]}" /usr/bin/python3 "$root/tests/web/site_test.py" "$web/site"
# A whole session, the single file and the site, asks for nothing beyond the
# page's own files.
run network "${limit[@]}" /usr/bin/python3 "$root/tests/web/network_test.py" "$web/morvalis.html" "$web/site"
run lighthouse "${limit[@]}" node "$root/tests/web/lighthouse_score.mjs" "$web/morvalis.html" --min 85

echo "web tests: $([ "$status" -eq 0 ] && echo PASS || echo FAIL) ($((SECONDS - began)) s)"
exit "$status"
