#!/usr/bin/env bash
# Installs what is missing and builds everything into build/. Further
# arguments go to CMake's configuration (the test command asks for -Werror).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
