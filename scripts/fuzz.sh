#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus for a
# bounded time (FUZZ_SECONDS, default 60). A crash stops the run; keep the crashing
# input in tests/fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cmake --preset fuzzing
cmake --build --preset fuzzing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in number_text angle_text dms_roundtrip general_roundtrip cli_file cli_options; do
  # A number or an angle is a short text; a file of problems needs room for many lines at
  # once (its long lines are grown inside the target), an argument vector for a few options.
  case $target in
    cli_file) limits=(-max_len=4096 -len_control=0) ;;
    cli_options) limits=(-max_len=256) ;;
    *) limits=(-max_len=64) ;;
  esac
  mkdir -p "$work/$target"
  echo "== fuzz_$target for ${seconds}s"
  # An input takes milliseconds; one that takes seconds is a hang, and fails the run.
  if ! ./build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" "${limits[@]}" -timeout=10 \
      -artifact_prefix="$work/$target-" -print_final_stats=1 \
      "$work/$target" "tests/fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    echo "fuzz_$target failed; keep the input below in tests/fuzz/corpus/$target/:"
    for f in "$work/$target"-*; do [ -f "$f" ] && od -c "$f" | head -5; done
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$work/$target.log" || true
done
