#!/usr/bin/env bash
# Installs what is missing, builds and starts Morvalis.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
morvalis_install_packages
morvalis_build "$morvalis_root/build"
exec "$morvalis_root/build/app/morvalis"
