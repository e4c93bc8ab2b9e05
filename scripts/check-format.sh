#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
# third_party/ is others' code, kept as it came.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!third_party')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "format check failed: run clang-format -i on the files above" >&2
  exit 1
fi
echo "format ok: ${#files[@]} files"
