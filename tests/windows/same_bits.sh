#!/usr/bin/env bash
# Runs every problem of a problems file (tests/problems.txt) through the Linux zorvan-cli
# and zorvan-cli.exe under Wine, and fails unless standard output, standard error and the
# exit status are the same bytes for every run. Wine's own diagnostics (its "err:" lines,
# its loader's "wine:" lines) are not the program's and are left out of the standard error
# compared. A run that differs, in which Wine spoke and the program wrote nothing, is a
# start that Wine could not make (rare: "failed to map the shared user data"): it is made
# again, up to three times, each time said in the log. Any other difference fails at once.
# Usage: same_bits.sh PROBLEMS LINUX-CLI WINDOWS-CLI
set -euo pipefail
problems=$1 linux=$2 windows=$3
. "$(dirname "$0")/wine64.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One folder per run: its options and its input file.
awk -v dir="$work" '
  /^> / { n++; f = sprintf("%s/%03d", dir, n); system("mkdir -p " f)
          print substr($0, 3) > (f "/options"); close(f "/options")
          printf "" > (f "/input"); next }
  n > 0 { print >> (f "/input") }' "$problems"

# The parts (out, err, status) in which the run's two programs differ.
differing() { for part in out err status; do cmp -s "$1/linux.$part" "$1/windows.$part" || echo "$part"; done; }

runs=0 lines=0 differ=0
for run in "$work"/*/; do
  read -r -a options <"$run/options"
  # The same relative file name for both, so that the error lines name it alike.
  (cd "$run" && set +e
   "$linux" "${options[@]}" input >linux.out 2>linux.err; echo $? >linux.status)
  for attempt in 1 2 3; do
    (cd "$run" && set +e
     "$wine" "$windows" "${options[@]}" input >windows.out 2>windows.all; echo $? >windows.status)
    LC_ALL=C grep -aEv "$wine_diagnostics" "$run/windows.all" >"$run/windows.err" || true
    LC_ALL=C grep -aE "$wine_diagnostics" "$run/windows.all" >"$run/windows.wine" || true
    parts=$(differing "$run")
    # Wine spoke and the program said nothing at all: it never ran.
    [ -n "$parts" ] && [ -s "$run/windows.wine" ] && [ ! -s "$run/windows.out" ] &&
      [ ! -s "$run/windows.err" ] && [ "$attempt" -lt 3 ] || break
    echo "Wine could not start zorvan-cli $(cat "$run/options") ($(head -1 "$run/windows.wine")):" \
      "run again"
  done
  runs=$((runs + 1))
  lines=$((lines + $(wc -l <"$run/input")))
  for part in $parts; do
    differ=$((differ + 1))
    echo "differs ($part): zorvan-cli $(cat "$run/options")"
    diff "$run/linux.$part" "$run/windows.$part" | head -10 || true
    [ ! -s "$run/windows.wine" ] || sed 's/^/  Wine: /' "$run/windows.wine" | head -5
  done
done
echo "same bits: $runs runs, $lines input lines, $differ differences"
[ "$differ" -eq 0 ]
