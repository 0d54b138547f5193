# Sourced by tools/format_tree.sh and tools/check_format.sh: which files the rule in
# .clang-format covers, and the clang-format that applies it.

# Debian 12's clang-format 14: another version formats some lines differently.
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}

require_clang_format() {
  local version
  version=$("$CLANG_FORMAT" --version 2>/dev/null | grep -oE 'version [0-9]+' | grep -oE '[0-9]+' || true)
  if [ "$version" != 14 ]; then
    echo "needs clang-format 14 (Debian 12's; set CLANG_FORMAT to its path), found: ${version:-none}" >&2
    exit 2
  fi
}

# Every C and C++ source and header under src, tests, bench and tools, except
# generated files (their first line says "do not edit"), one per line.
format_sources() {
  find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort |
    while read -r file; do
      head -n 1 "$file" | grep -q 'do not edit' || echo "$file"
    done
}
