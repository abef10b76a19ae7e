#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
# Tests keep their settings and files away from the user's own.
export HOME="$(mktemp -d)" XDG_CONFIG_HOME="" QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)"
