#!/usr/bin/env bash
# Formats every C and C++ source and header under src, tests, bench and tools by the
# rule in .clang-format, in place. Generated files are left as their tool writes them.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/format_sources.sh
require_clang_format
format_sources | xargs -r -P "$(nproc)" -n 20 "$CLANG_FORMAT" -i --style=file
