#!/usr/bin/env bash
# zorvan-cli's plane coordinates beside PROJ's cs2cs on the same 200 000 points over Czechia
# and Slovakia (random within 48°–51°N, 12°–22.5°E):
#  - S-JTSK's Křovák forward (to-sjtsk against cs2cs EPSG:4156 EPSG:5513) and inverse
#    (from-sjtsk on cs2cs's own Y X against cs2cs EPSG:5513 EPSG:4156);
#  - UTM forward on WGS84 (to-utm against cs2cs EPSG:4326 EPSG:32633) and inverse;
#  - S-JTSK from GNSS (to-sjtsk --etrs89: ČÚZK's path with both grids and the height)
#    against cs2cs EPSG:4937 EPSG:5514 (what Debian's PROJ offers: EPSG:1622, about 1 m), on
#    200 000 points of the same kind within the correction table (Czechia), with h; beside
#    it zorvan-cli's --sjtsk05 (no table) and --epsg1622 (no grid, no height), on one
#    thread, for the grids' cost per point.
# zorvan-cli with --degrees --decimal-point, its default -j (all cores) and -j 1 (cs2cs
# runs on one thread), cs2cs with
# -f %.6f (it also writes a height column); both write to a file; best of RUNS (default 3)
# wall times, the two programs alternating. zorvan-cli also writes γ and m for each point.
#
#   cmake --preset benchmarks -B build-bench
#   cmake --build build-bench --target zorvan-cli
#   bash bench/cli_vs_cs2cs.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-${RUNS:-3}}
cli=$build/cli/zorvan-cli
[ -x "$cli" ] || { echo "missing $cli: build the target zorvan-cli" >&2; exit 1; }
command -v cs2cs >/dev/null || { echo "needs cs2cs (Debian package proj-bin)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { srand(4); for (i = 0; i < 200000; i++)
  printf "%.9f %.9f\n", 48 + rand() * 3, 12 + rand() * 10.5 }' >"$work/geographic.txt"
# The plane points of the inverse runs: cs2cs's own, in each program's order.
cs2cs -f %.4f EPSG:4156 EPSG:5513 <"$work/geographic.txt" | awk '{ print $1, $2 }' >"$work/xy.txt"
awk '{ print $2, $1 }' "$work/xy.txt" >"$work/yx.txt"
cs2cs -f %.4f EPSG:4326 EPSG:32633 <"$work/geographic.txt" | awk '{ print $1, $2 }' >"$work/en.txt"
awk '{ print "33N", $1, $2 }' "$work/en.txt" >"$work/zen.txt"

# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"
cs2cs_file() { cs2cs -f %.6f "$1" "$2" <"$3"; }

compare() { # name, our input, our task and options (a string), their input, source, target
  local name=$1 ours_in=$2 task=$3 theirs_in=$4 from=$5 to=$6 ours=() one=() theirs=()
  for ((r = 0; r < runs; r++)); do
    # shellcheck disable=SC2086
    ours+=("$(seconds "$cli" $task --degrees --decimal-point "$ours_in")")
    # shellcheck disable=SC2086
    one+=("$(seconds "$cli" $task --degrees --decimal-point -j 1 "$ours_in")")
    theirs+=("$(seconds cs2cs_file "$from" "$to" "$theirs_in")")
  done
  local o j t
  o=$(printf '%s\n' "${ours[@]}" | best)
  j=$(printf '%s\n' "${one[@]}" | best)
  t=$(printf '%s\n' "${theirs[@]}" | best)
  printf '%-28s zorvan-cli %6.3f s, -j 1 %6.3f s  cs2cs %6.3f s  ratio %.2f, -j 1 %.2f\n' \
    "$name" "$o" "$j" "$t" "$(awk -v o="$o" -v t="$t" 'BEGIN { print o / t }')" \
    "$(awk -v o="$j" -v t="$t" 'BEGIN { print o / t }')"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
compare "200 000 points to S-JTSK" "$work/geographic.txt" to-sjtsk \
  "$work/geographic.txt" EPSG:4156 EPSG:5513
compare "200 000 points from S-JTSK" "$work/yx.txt" from-sjtsk \
  "$work/xy.txt" EPSG:5513 EPSG:4156
compare "200 000 points to UTM 33" "$work/geographic.txt" "to-utm --body WGS84 --zone 33" \
  "$work/geographic.txt" EPSG:4326 EPSG:32633
compare "200 000 points from UTM 33" "$work/zen.txt" "from-utm --body WGS84" \
  "$work/en.txt" EPSG:32633 EPSG:4326

# Points within the table: random over Czechia's box with heights, those zorvan-cli answers
# (the table covers Czechia alone), the first 200 000.
awk 'BEGIN { srand(5); for (i = 0; i < 320000; i++)
  printf "%.9f %.9f %.3f\n", 48.55 + rand() * 2.5, 12.09 + rand() * 6.77, 150 + rand() * 1400 }' |
  "$cli" to-sjtsk --etrs89 --degrees --decimal-point --echo -j 1 2>/dev/null |
  awk -F'\t' '$4 != "CHYBA" { print $1, $2, $3 }' | head -200000 >"$work/etrs.txt" || true
[ "$(wc -l <"$work/etrs.txt")" -eq 200000 ] || { echo "too few points within the table" >&2; exit 1; }
compare "200 000 points from ETRS89" "$work/etrs.txt" "to-sjtsk --etrs89" \
  "$work/etrs.txt" EPSG:4937 EPSG:5514
awk '{ print $1, $2 }' "$work/etrs.txt" >"$work/etrs2d.txt"
grids() { # name, zorvan-cli's options, input: -j 1, best of RUNS
  local times=()
  for ((r = 0; r < runs; r++)); do
    # shellcheck disable=SC2086
    times+=("$(seconds "$cli" to-sjtsk $2 --degrees --decimal-point -j 1 "$3")")
  done
  local t
  t=$(printf '%s\n' "${times[@]}" | best)
  printf '%-28s -j 1 %6.3f s, %.2f µs a point\n' "$1" "$t" \
    "$(awk -v t="$t" 'BEGIN { print t / 200000 * 1e6 }')"
}
grids "  --etrs89 (both grids)" "--etrs89" "$work/etrs.txt"
grids "  --etrs89 --sjtsk05" "--etrs89 --sjtsk05" "$work/etrs.txt"
grids "  --epsg1622 (no grid)" "--epsg1622" "$work/etrs2d.txt"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
