#!/usr/bin/env bash
# Sets up the machine, builds, and starts the program (under Xvfb when no display is there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" build/bin/polan
fi
exec build/bin/polan
