#!/usr/bin/env bash
# zorvan-cli beside GeographicLib's command-line solver GeodSolve on the same problems:
#  - 200 000 inverse problems (random points) and 200 000 direct problems of 1-10 km
#    (random start points and azimuths), zorvan-cli with --degrees --decimal-point and its
#    default -j (all cores), GeodSolve (-i) on the same ellipsoid; both write to a file;
#    best of RUNS (default 3) wall times, the two programs alternating;
#  - zorvan-cli on one core (-j 1) and on two (-j 2), best of RUNS each, alternating;
#  - peak memory (maximum resident set) of zorvan-cli on 5 000 000 one-metre direct
#    problems (--degrees).
#
#   cmake --preset benchmarks
#   cmake --build --preset benchmarks --target zorvan-cli
#   bash bench/cli_vs_geodsolve.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-${RUNS:-3}}
cli=$build/cli/zorvan-cli
[ -x "$cli" ] || { echo "missing $cli: build the target zorvan-cli" >&2; exit 1; }
command -v GeodSolve >/dev/null || { echo "needs GeodSolve (Debian package geographiclib-tools)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# WGS84 as the main window's list has it: a = 6378137 m, b = 6356752.31425 m.
a=6378137
f=$(awk 'BEGIN { printf "%.17g", (6378137 - 6356752.31425) / 6378137 }')

awk 'BEGIN { srand(1); for (i = 0; i < 200000; i++)
  printf "%.6f %.6f %.6f %.6f\n", rand() * 178 - 89, rand() * 360 - 180, rand() * 178 - 89, rand() * 360 - 180 }' >"$work/inverse.txt"
awk 'BEGIN { srand(2); for (i = 0; i < 200000; i++)
  printf "%.6f %.6f %.6f %.3f\n", rand() * 178 - 89, rand() * 360 - 180, rand() * 360, 1000 + rand() * 9000 }' >"$work/direct.txt"

# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"

compare() { # name, input, zorvan-cli task, GeodSolve flags
  local name=$1 input=$2 task=$3 flags=$4 ours=() theirs=()
  for ((r = 0; r < runs; r++)); do
    ours+=("$(seconds "$cli" "$task" --body WGS84 --degrees --decimal-point "$input")")
    # shellcheck disable=SC2086
    theirs+=("$(seconds GeodSolve $flags -e "$a" "$f" --input-file "$input")")
  done
  local o t
  o=$(printf '%s\n' "${ours[@]}" | best)
  t=$(printf '%s\n' "${theirs[@]}" | best)
  printf '%-28s zorvan-cli %6.3f s (%s)  GeodSolve %6.3f s (%s)  ratio %.2f\n' "$name" "$o" \
    "${ours[*]}" "$t" "${theirs[*]}" "$(awk -v o="$o" -v t="$t" 'BEGIN { print o / t }')"
}

cores() { # name, input, task: -j 1 against -j 2
  local name=$1 input=$2 task=$3 one=() two=()
  for ((r = 0; r < runs; r++)); do
    one+=("$(seconds "$cli" "$task" --body WGS84 --degrees --decimal-point -j 1 "$input")")
    two+=("$(seconds "$cli" "$task" --body WGS84 --degrees --decimal-point -j 2 "$input")")
  done
  local o t
  o=$(printf '%s\n' "${one[@]}" | best)
  t=$(printf '%s\n' "${two[@]}" | best)
  printf '%-28s -j 1 %6.3f s  -j 2 %6.3f s  speed-up %.2f\n' "$name" "$o" "$t" \
    "$(awk -v o="$o" -v t="$t" 'BEGIN { print o / t }')"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
compare "200 000 inverse problems" "$work/inverse.txt" inverse -i
compare "200 000 direct, 1-10 km" "$work/direct.txt" direct ""
cores "200 000 inverse problems" "$work/inverse.txt" inverse
cores "200 000 direct, 1-10 km" "$work/direct.txt" direct

awk 'BEGIN { srand(3); for (i = 0; i < 5000000; i++)
  printf "%.6f %.6f %.6f 1\n", rand() * 178 - 89, rand() * 360 - 180, rand() * 360 }' >"$work/metre.txt"
start=$EPOCHREALTIME
/usr/bin/time -f '%M' -o "$work/rss" "$cli" direct --body WGS84 --degrees --decimal-point \
  "$work/metre.txt" >"$work/out"
end=$EPOCHREALTIME
printf '5 000 000 one-metre direct   peak %.1f MiB, %.1f s, %s lines out\n' \
  "$(awk '{ print $1 / 1024 }' "$work/rss")" "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
  "$(wc -l <"$work/out")"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
