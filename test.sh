#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
morvalis_install_packages
morvalis_build "$morvalis_root/build"
cd "$morvalis_root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
