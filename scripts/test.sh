#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (in build/ or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Every C and C++ file stays as tools/format_tree.sh leaves it.
bash tools/check_format.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
# ctest runs one test per process; each test binary must also pass run whole, in a
# random order, so no test leans on what another one left behind.
for binary in "${BUILD_DIR:-build}"/bin/*_tests; do
  echo "whole: $binary"
  "$binary" --gtest_shuffle --gtest_brief=1
done
