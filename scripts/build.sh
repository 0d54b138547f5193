#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); its bin/ is a complete program folder afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# CI builds fail on any warning; a developer build only shows them.
werror=OFF
if [[ -n "${CI:-}" ]]; then
  werror=ON
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DPOLAN_WERROR="$werror" \
  "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
