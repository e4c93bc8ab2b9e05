#!/usr/bin/env bash
# Runs the README's zorvan-cli examples as printed: each ```sh block of its zorvan-cli
# section that is followed by a ```text block is run in a fresh folder where
# ./build/cli/zorvan-cli is the program under test, and must print that text (standard
# output and standard error as a terminal shows them).
set -euo pipefail
readme=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/cli"
ln -s "$program" "$work/build/cli/zorvan-cli"

# Splits the section into numbered command and output files.
awk -v dir="$work" '
  /^## / { inside = ($0 ~ /^## zorvan-cli/) }
  !inside { next }
  /^```sh$/ { kind = "cmd"; n++; next }
  /^```text$/ { kind = "out"; next }
  /^```$/ { kind = ""; next }
  kind != "" { print > (dir "/" n "." kind) }
' "$readme"

failed=0
examples=0
for cmd in "$work"/*.cmd; do
  out=${cmd%.cmd}.out
  [ -f "$out" ] || continue # the build command: nothing to compare
  examples=$((examples + 1))
  got=$(cd "$work" && bash "$cmd" 2>&1) || true
  if [ "$got" != "$(cat "$out")" ]; then
    echo "README example $(basename "$cmd") printed:"
    echo "$got"
    echo "instead of:"
    cat "$out"
    failed=$((failed + 1))
  fi
done
echo "$((examples - failed)) passed, $failed failed"
[ "$examples" -gt 0 ] && [ "$failed" -eq 0 ]
