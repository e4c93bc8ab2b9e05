#!/usr/bin/env bash
# zorvan-cli.exe as a Windows console program, under Wine: a file name with diacritics
# opens; a reader that goes away ends the run quietly with status 1; Ctrl+C (Wine turns
# SIGINT into the console's Ctrl+C event) ends it with status 130 and whole lines only.
# Usage: console.sh WINDOWS-CLI
set -euo pipefail
cli=$1
. "$(dirname "$0")/wine64.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "console: $*" >&2; exit 1; }
line="50 14 45 100000"
answer=$'50.631426204\t14.999420648\t45.769148522'
run() { "$wine" "$cli" direct --body WGS84 --degrees --decimal-point "$@"; }

cd "$work"
echo "$line" >"úlohy ěščřžýáíé.txt"
[ "$(run "úlohy ěščřžýáíé.txt")" = "$answer" ] || fail "the file with diacritics"
echo "file name with diacritics: opened"

for _ in $(seq 1 20000); do echo "$line"; done >many.txt
set +e
run many.txt 2>err.txt | head -1 >/dev/null
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 1 ] || fail "a closed reader gave status $status"
[ ! -s err.txt ] || fail "a closed reader gave a message: $(cat err.txt)"
echo "reader gone: status 1, no message"

(for _ in 1 2 3 4 5 6 7 8 9 10; do echo "$line"; sleep 1; done) |
  "$wine" "$cli" direct --body WGS84 --degrees --decimal-point >out.txt 2>/dev/null &
pid=$! # Wine's loader becomes the program, under the same process id
sleep 4
kill -INT "$pid"
set +e
wait "$pid"
status=$?
set -e
[ "$status" -eq 130 ] || fail "Ctrl+C gave status $status"
[ -s out.txt ] && ! grep -qv "^$answer\$" out.txt || fail "Ctrl+C left a partial line"
echo "Ctrl+C: status 130, $(wc -l <out.txt) whole lines"
