#!/bin/sh
# Fails when a C or C++ file of the checkout differs from what clang-format makes of it with the
# project's .clang-format, and names the files. `tools/check_format.sh --fix` formats them instead.
set -eu
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format}
command -v "$FORMAT" >/dev/null || { echo "check_format: $FORMAT not found (tools/install-deps.sh installs it)" >&2; exit 2; }
# The files the checkout keeps (git knows them; without git, every source under the project's folders).
list() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp'
  else
    find src tests tools bench fuzz -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) | sort
  fi
}
if [ "${1:-}" = "--fix" ]; then
  list | xargs -r "$FORMAT" -i --style=file
  exit 0
fi
# clang-format names each file that would change in a "FILE:LINE:COL: error: code should be
# clang-formatted" line.
status=0
out=$(list | xargs -r "$FORMAT" --style=file --dry-run --Werror 2>&1) || status=$?
drift=$(printf '%s\n' "$out" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ -z "$drift" ]; then
  printf '%s\n' "$out" | head -20 >&2
  echo "check_format: $FORMAT failed" >&2
  exit 2
fi
if [ -n "$drift" ]; then
  echo "$drift" | sed 's/$/: not formatted/'
  echo "check_format: $(echo "$drift" | wc -l) file(s) differ from clang-format; tools/check_format.sh --fix formats them" >&2
  exit 1
fi
