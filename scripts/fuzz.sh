#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus, as many at
# once as there are cores (FUZZ_JOBS), within a bounded time in all (FUZZ_TOTAL_SECONDS,
# default 120: each target gets its share of the cores' time), or for FUZZ_SECONDS each.
# A crash stops the run; keep the crashing input in tests/fuzz/corpus/<target>/ as a
# regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(number_text angle_text dms_roundtrip general_roundtrip cli_file cli_options)
jobs=${FUZZ_JOBS:-$(nproc)}
total=${FUZZ_TOTAL_SECONDS:-120}
export FUZZ_SECONDS=${FUZZ_SECONDS:-$(((total * jobs + ${#targets[@]} - 1) / ${#targets[@]}))}
cmake --preset fuzzing
cmake --build --preset fuzzing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FUZZ_WORK=$work

fuzz_one() { # target; prints its summary (or its failure) in one piece
  local target=$1 limits status=0
  # A number or an angle is a short text; a file of problems needs room for many lines at
  # once (its long lines are grown inside the target), an argument vector for a few options.
  case $target in
    cli_file) limits=(-max_len=4096 -len_control=0) ;;
    cli_options) limits=(-max_len=256) ;;
    *) limits=(-max_len=64) ;;
  esac
  mkdir -p "$FUZZ_WORK/$target"
  # An input takes milliseconds; one that takes seconds is a hang, and fails the run.
  ./build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$FUZZ_SECONDS" "${limits[@]}" \
    -timeout=10 -artifact_prefix="$FUZZ_WORK/$target-" -print_final_stats=1 \
    "$FUZZ_WORK/$target" "tests/fuzz/corpus/$target" >"$FUZZ_WORK/$target.log" 2>&1 || status=$?
  {
    if [ "$status" -ne 0 ]; then
      tail -n 40 "$FUZZ_WORK/$target.log"
      echo "fuzz_$target failed; keep the input below in tests/fuzz/corpus/$target/:"
      for f in "$FUZZ_WORK/$target"-*; do [ -f "$f" ] && od -c "$f" | head -5; done
    else
      echo "== fuzz_$target for ${FUZZ_SECONDS}s"
      grep -E '^(Done|stat::number_of_executed_units)' "$FUZZ_WORK/$target.log" || true
    fi
  } >"$FUZZ_WORK/$target.report"
  cat "$FUZZ_WORK/$target.report"
  [ "$status" -eq 0 ]
}
export -f fuzz_one
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' ||
  { echo "fuzzing failed (above)"; exit 1; }
