#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TXT'
No display is available. Start the program under a virtual X server:
  Xvfb :99 -screen 0 1280x900x24 &
  DISPLAY=:99 ./scripts/run.sh
TXT
  exit 1
fi
exec ./build/zrv
