#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program (not
# the tests) and starts Morvalis.
#   ./run.sh --web   installs what the web edition needs, builds it instead,
#                    serves it on 127.0.0.1 and prints its address and the
#                    path of the single file
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
if [ "${1:-}" = "--web" ]; then
    morvalis_install_packages web
    MORVALIS_WEB_TESTS=OFF "$morvalis_root/tools/build_web.sh" "$morvalis_root/build-web"
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo
    echo "Morvalis im Browser:  http://127.0.0.1:$port/"
    echo "Als einzelne Datei:   $morvalis_root/build-web/morvalis.html"
    echo "(Strg+C beendet den Server.)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$morvalis_root/build-web/site" "$port"
fi
morvalis_install_packages program
morvalis_build "$morvalis_root/build" morvalis
exec "$morvalis_root/build/app/morvalis"
