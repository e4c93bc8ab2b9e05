#!/usr/bin/env bash
# zorvan-cli.exe as a Windows console program, under Wine: a file name with diacritics
# opens; a reader that goes away ends the run quietly with status 1; Ctrl+C (Wine turns
# SIGINT into the console's Ctrl+C event) ends it with status 130 and whole lines only;
# from a folder named outside the ANSI code page it knows its version; NUL reads as an
# empty file; on a console (Wine's, on a pseudo-terminal from `script`) the progress line
# shows without escape sequences as text, a typed line is solved and Ctrl+C ends the wait
# for the next, and it says once how typing ends; started alone on a console of its own (a
# double click) it says what it is and waits for a key; after chcp 65001, more and type show
# the output's UTF-8; and with CORE-TESTS the console cases of core_tests.exe run there (records written into the
# console's input: Ctrl+Z, focus and mouse records, a closed output).
# Usage: console.sh WINDOWS-CLI [CORE-TESTS]
set -euo pipefail
cli=$1 core_tests=${2:-}
version=$(sed -n 's/^project(Zorvan VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
. "$(dirname "$0")/wine64.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "console: $*" >&2; exit 1; }
line="50 14 45 100000"
answer=$'50.631426204\t14.999420648\t45.769148522'
run() { "$wine" "$cli" direct --body WGS84 --degrees --decimal-point "$@"; }
example="direct --body WGS84 --decimal-point -- 50 14 45 100000"
shown="50°37'53.134334''"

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

# The version from a folder whose name neither code page 1250 nor 1252 holds, under a
# Czech user (code page 1250).
folder="$work/Ελληνικά 日本"
mkdir "$folder"
cp "$cli" "$folder/"
got=$(cd "$folder" && LANG=cs_CZ.UTF-8 LC_ALL= "$wine" zorvan-cli.exe --version)
[ "$got" = "zorvan-cli $version" ] || fail "the version from \"$folder\": $got"
echo "version from a folder in Greek and Japanese: $got"

# NUL, a character device, reads as an empty file does on Linux: no output, status 0.
# (Under Wine a wait on NUL ends at once, so the old wait for ever does not show here;
# core_tests.exe checks that NUL is taken for no terminal.)
set +e
got=$(cd "$folder" && "$wine" cmd /c "zorvan-cli.exe direct --body WGS84 --degrees < NUL" 2>err.txt)
status=$?
set -e
[ "$status" -eq 0 ] && [ -z "$got" ] || fail "NUL as input gave status $status and \"$got\""
echo "NUL as input: status 0, no output"

# A line typed at Wine's console: the degree sign arrives whole (ReadConsoleW), and Ctrl+C
# ends the wait for the next line, which the release of Enter does not turn into a read
# that waits. Wine's console starts by discarding what the terminal holds, so the line
# is typed once the progress line shows that the program is reading. Wine's console
# does not pass Ctrl+Z on from a terminal; the core_tests cases below write it.
mkfifo keys
script -qec "'$wine' '$cli' direct --body WGS84 --decimal-point >typed.txt" /dev/null \
  <keys >screen.txt 2>&1 &
pid=$!
exec 3>keys
shown() { # file text: waits, in bounded steps, for the text
  for _ in $(seq 1 600); do grep -qa "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
shown screen.txt "hotov" || fail "no progress line at the console"
printf '50°30 14 45 100000\r' >&3
shown typed.txt "''" || fail "the typed line was not solved"
printf '\003' >&3
set +e
wait "$pid"
status=$?
set -e
exec 3>&-
[ "$status" -eq 130 ] || fail "Ctrl+C at the console gave status $status"
# Wine's console draws with escape sequences of its own; what is left without them is what
# a user reads, and a sequence of the program's must not be among it as text.
! sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.txt | grep -qa '\[K' ||
  fail "the progress line printed an escape sequence as text"
[ "$(cat typed.txt)" = $'51°07\'52.661093\'\'\t15°00\'36.621431\'\'\t45°46\'58.879412\'\'' ] ||
  fail "the typed line gave $(cat typed.txt)"
sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.txt | grep -qa 'Ctrl+Z' ||
  fail "the console did not say how typing ends"
echo "typed at the console: solved, Ctrl+C status 130, the end's keys named"

# Started as Explorer starts it, with no arguments, alone on a console of its own that
# closes when it ends: it says what it is and how it is used, and waits for a key.
mkfifo key
script -qec "'$wine' '$cli'" /dev/null <key >screen.txt 2>&1 &
pid=$!
exec 4>key
shown screen.txt "zorvan-cli --help" || fail "no word on a console of its own"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "on a console of its own it did not wait for a key"
printf 'x' >&4
set +e
wait "$pid"
status=$?
set -e
exec 4>&-
[ "$status" -eq 2 ] || fail "a key on its own console gave status $status"
echo "alone on its console: says how it is used, waits for a key"

# Output in a pipe and in a file is UTF-8, as on Linux. cmd.exe's more and type show the
# bytes in the console's code page (852 for a Czech user), so the guide says to switch it
# to UTF-8 first; as the guide prints it, under a Czech user at Wine's console.
cp "$cli" zorvan-cli.exe
for how in "zorvan-cli.exe $example | more" "zorvan-cli.exe $example > out.txt & type out.txt"; do
  LANG=cs_CZ.UTF-8 LC_ALL= script -qec "'$wine' cmd /c \"chcp 65001 >nul & $how\"" /dev/null \
    </dev/null >screen.txt 2>&1 || fail "$how at the console"
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.txt | grep -qa "$shown" ||
    fail "after chcp 65001, $how showed: $(sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.txt | tr -d '\r')"
  echo "after chcp 65001: $how shows the degree signs"
done

if [ -n "$core_tests" ]; then
  script -qec "'$wine' '$core_tests' --gtest_brief=1 --gtest_filter='ConsoleInput.*'" /dev/null \
    </dev/null >screen.txt 2>&1 || { tail -20 screen.txt; fail "the console cases"; }
  # Wine's console draws a character at a time between escape sequences.
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' screen.txt >shown.txt
  ! grep -qa "SKIPPED" shown.txt && grep -qa "PASSED" shown.txt ||
    fail "the console cases did not run"
  echo "console cases of core_tests.exe: passed"
fi
