#!/usr/bin/env bash
# The web edition's tests (tests/web/web.test.mjs names them), run by node's
# own test runner, each case a test of its own; its closing lines count
# them ("# pass N", "# fail N"). Builds the web edition first
# (tools/build_web.sh); the native build folder (default build/) provides
# tools/render_frame and morvalis-export. Options after -- go to node's
# runner, such as one case by name:
#   tools/test_web.sh [NATIVE_BUILD [WEB_BUILD]] [-- --test-name-pattern='^browser: english$']
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
paths=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    paths+=("$1")
    shift
done
[ $# -eq 0 ] || shift
native=$(realpath -m "${paths[0]:-$root/build}")
web=$(realpath -m "${paths[1]:-$root/build-web}")

if ! "$root/tools/build_web.sh" "$web" || ! cmake --build "$native" --target render_frame morvalis-export; then
    echo "web tests: FAIL (the build failed)"
    exit 1
fi
# axe-core, the accessibility checker the browser test runs in the page,
# and Lighthouse.
if [ ! -f "$root/tests/web/node_modules/axe-core/axe.min.js" ] || [ ! -d "$root/tests/web/node_modules/lighthouse" ]; then
    npm ci --prefix "$root/tests/web" --no-audit --no-fund >&2 || echo "web tests: npm could not install the test tools"
fi
MORVALIS_NATIVE_BUILD=$native MORVALIS_WEB_BUILD=$web \
    node --test --test-reporter=tap "$@" "$root/tests/web/web.test.mjs"
