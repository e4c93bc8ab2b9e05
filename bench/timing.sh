# Sourced by the comparison scripts in bench/: the wall time of one run and the best of
# several. The caller sets $work, the folder the runs' output goes to.
seconds() { # wall seconds of one run of the command, output to a file
  local start end
  start=$EPOCHREALTIME
  "$@" >"$work/out" || { echo "failed: $*" >&2; exit 1; }
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}
best() { sort -n | head -1; }
