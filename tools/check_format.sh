#!/usr/bin/env bash
# Names every C and C++ source and header under src, tests, bench and tools that
# clang-format would change by the rule in .clang-format, and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/format_sources.sh
require_clang_format
unformatted=$(format_sources | xargs -r -P "$(nproc)" -I{} sh -c '"$0" --style=file "$1" | cmp -s - "$1" || echo "$1"' \
  "$CLANG_FORMAT" {} | sort)
if [ -n "$unformatted" ]; then
  echo "not formatted by .clang-format (tools/format_tree.sh formats them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "every file is formatted"
