#!/usr/bin/env bash
# Formats every C++ file git tracks with the house .clang-format, or, with
# --check, lists the files that differ from it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "$mode" = "--check" ]; then
  bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 \
    clang-format --dry-run --Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
  if [ -n "$bad" ]; then
    echo "Not formatted (run scripts/format.sh):"
    echo "$bad"
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
fi
