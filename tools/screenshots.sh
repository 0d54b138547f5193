#!/usr/bin/env bash
# Screenshots of the main windows at the screen sizes users have, into shots/ (or $1).
# Builds first; runs under Xvfb, one display per size.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
build_dir="${BUILD_DIR:-build}"
bash scripts/build.sh >/dev/null
for size in 1366x768 1280x800; do
  xvfb-run -a -s "-screen 0 ${size}x24" "$build_dir/tools/screenshot_tour" "$build_dir/bin" "$out"
done
