#!/usr/bin/env bash
# Screenshots of the main windows at the screen sizes users have, into shots/ (or $1):
# 1366x768 and 1280x800, and 1280x800 at 125% (pictures named by the 1024x640 it gives).
# Builds first; runs under Xvfb, one display per size, with openbox framing the windows
# where it is installed (without a window manager no window has a title bar to fit).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
build_dir="${BUILD_DIR:-build}"
bash scripts/build.sh >/dev/null
# Under the display: openbox where installed, then the tour.
tour='command -v openbox >/dev/null && { openbox & sleep 1; }; exec "$0" "$1" "$2"'
for run in 1366x768:1 1280x800:1 1280x800:1.25; do
  QT_SCALE_FACTOR="${run#*:}" xvfb-run -a -s "-screen 0 ${run%:*}x24" \
    bash -c "$tour" "$build_dir/tools/screenshot_tour" "$build_dir/bin" "$out"
done
