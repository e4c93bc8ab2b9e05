#!/usr/bin/env bash
# Start-up of Zorvan beside a minimal Qt Widgets program that shows one empty window:
# the time from starting each to its window being shown, and its peak memory (maximum
# resident set), as medians of RUNS runs (default 21), offscreen. Both programs end on
# their own right after the first show event (ZORVAN_EXIT_WHEN_SHOWN). The two are run
# in turn, so that load from elsewhere on the machine falls on both alike.
#
#   cmake --preset benchmarks
#   cmake --build --preset benchmarks --target Zorvan minimal_window
#   bash bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-${RUNS:-21}}
zorvan=$build/Zorvan
minimal=$build/bench/minimal_window
for program in "$zorvan" "$minimal"; do
  [ -x "$program" ] || { echo "missing $program: build the targets Zorvan and minimal_window" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen ZORVAN_EXIT_WHEN_SHOWN=1 XDG_RUNTIME_DIR=$work

# One run: appends "milliseconds kilobytes" to the program's list.
measure() {
  local program=$1 list=$2 start end
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/rss" "$program" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; echo "$program failed" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo "$(( (${end/./} - ${start/./}) )) $(cat "$work/rss")" >>"$list"
}

median() { # column of a list
  sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}

# Warm the page cache and the font cache first.
measure "$zorvan" "$work/warm"
measure "$minimal" "$work/warm"
for ((i = 0; i < runs; i++)); do
  measure "$zorvan" "$work/zorvan"
  measure "$minimal" "$work/minimal"
done

zt=$(median "$work/zorvan" 1); zm=$(median "$work/zorvan" 2)
mt=$(median "$work/minimal" 1); mm=$(median "$work/minimal" 2)
awk -v zt="$zt" -v zm="$zm" -v mt="$mt" -v mm="$mm" -v n="$runs" 'BEGIN {
  printf "medians of %d runs, offscreen\n", n
  printf "%-16s %9s %12s\n", "program", "time ms", "peak RSS MiB"
  printf "%-16s %9.1f %12.1f\n", "Zorvan", zt / 1000, zm / 1024
  printf "%-16s %9.1f %12.1f\n", "minimal_window", mt / 1000, mm / 1024
  printf "%-16s %9.2f %12.2f\n", "ratio", zt / mt, zm / mm
}'
