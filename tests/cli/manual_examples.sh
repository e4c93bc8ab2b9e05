#!/usr/bin/env bash
# Runs the examples of the texts a user reads (the manual page, its Windows text, the
# zip's README.txt) as printed and in the order printed, each text's in one fresh folder
# that holds only what the text itself made there: a file the text shows ("Soubor …
# body.txt …:" and the indented lines after it) is written before the examples after it.
# Every example must end with status 0 and nothing on standard error. The examples give
# their separator (--decimal-comma, --decimal-point), so they run under any regional
# setting.
#
#   manual_examples.sh linux PROGRAM TEXT...  the "$ ..." lines of a rendered manual page
#                                              run by bash, PROGRAM as zorvan-cli; the
#                                              ".\zorvan-cli.exe ..." lines too, with
#                                              PROGRAM in its place
#   manual_examples.sh wine PROGRAM.exe TEXT...  the ".\zorvan-cli.exe ..." lines run by
#                                              Wine's cmd.exe beside a copy of PROGRAM.exe
#   manual_examples.sh windows-text TEXT...    that texts for Windows users have none of
#                                              the manual page's Unix passages, roff's
#                                              hyphens or PowerShell's array commas
# A TEXT ending in .1 is a manual page's source, rendered here as man renders it.
set -euo pipefail
mode=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "$mode" = windows-text ]; then
  shift
  for text in "$@"; do
    # A shell prompt, a pipe from echo with quotes (cmd.exe passes the quotes on), Unix
    # signals and locale variables, U+2010 (roff's hyphen at a broken word), and an
    # example's argument with a decimal comma, which PowerShell takes for an array.
    if grep -nE '^ *\$ |echo "|SIGPIPE|LC_ALL|LANG=|'$'\u2010''|^ *\.\\zorvan-cli\.exe .*[0-9],[0-9]' \
      "$text"; then
      echo "$text holds text written for Unix, or an example PowerShell reads otherwise (above)"
      exit 1
    fi
    echo "$text: written for Windows"
  done
  exit 0
fi

program=$2
shift 2

# A text's steps in order, into the folder $2: k.file (its first line the file's name, the
# rest its lines) for a file the text shows, k.cmd for an example line. A paragraph that
# names a .txt or .csv file after "Soubor" and ends with ":" makes the indented block after
# it that file; other indented blocks hold examples ("$ …" or ".\zorvan-cli.exe …").
steps() {
  tr -d '\r' <"$1" | awk -v dir="$2" '
    function close_block() { if (file != "") { close(file) }; file = ""; inblock = 0 }
    /^ *$/ { if (inblock) close_block(); else if (para != "") { pending = para; para = "" }; next }
    /^         *[^ ]/ || (/^  [^ ]/ && $0 ~ /zorvan-cli\.exe/) {
      if (!inblock) {
        inblock = 1
        if (pending ~ /Soubor/ && pending ~ /:[ ]*$/ && match(pending, /[A-Za-z0-9_-]+\.(txt|csv)/)) {
          n++; file = dir "/" n ".file"; print substr(pending, RSTART, RLENGTH) > file
        }
        pending = ""
      }
      line = $0; sub(/^ +/, "", line)
      if (file != "") { print line > file; next }
      if (line ~ /^\$ / && line !~ /^\$ cat /) { n++; print substr(line, 3) > (dir "/" n ".cmd"); close(dir "/" n ".cmd") }
      else if (line ~ /^\.\\zorvan-cli\.exe /) { n++; print line > (dir "/" n ".cmd"); close(dir "/" n ".cmd") }
      next
    }
    { if (inblock) close_block(); para = para " " $0 }
  '
}

examples=0
failed=0
check() { # name, status, standard error
  examples=$((examples + 1))
  if [ "$2" -ne 0 ] || [ -n "$3" ]; then
    echo "example failed (status $2): $1"
    [ -z "$3" ] || echo "$3"
    failed=$((failed + 1))
  fi
}

rendered=$(mktemp -d)
trap 'rm -rf "$rendered"' EXIT
for text in "$@"; do
  if [[ $text == *.1 ]]; then
    groff -k -man -Tutf8 -P-cbou "$text" >"$rendered/page.txt"
    text=$rendered/page.txt
  fi
  parts=$(mktemp -d)
  steps "$text" "$parts"
  ls "$parts"/*.cmd >/dev/null 2>&1 || { echo "no examples in $text"; exit 1; }
  work=$(mktemp -d)
  if [ "$mode" = linux ]; then
    mkdir "$work/bin"
    ln -s "$program" "$work/bin/zorvan-cli"
  else
    # shellcheck source=../windows/wine64.sh
    . "$here/../windows/wine64.sh"
    cp "$program" "$work/zorvan-cli.exe"
  fi
  for step in $(ls "$parts" | sort -n); do
    if [[ $step == *.file ]]; then
      name=$(head -1 "$parts/$step")
      tail -n +2 "$parts/$step" >"$work/$name"
      continue
    fi
    line=$(cat "$parts/$step")
    status=0
    if [ "$mode" = linux ]; then
      line=${line/#.\\zorvan-cli.exe /zorvan-cli }
      (cd "$work" && PATH="$work/bin:$PATH" bash -c "$line" >/dev/null 2>"$work/.err") ||
        status=$?
      err=$(cat "$work/.err")
    else
      # cmd.exe's status is the program's.
      (cd "$work" && $wine cmd /c "$line" >/dev/null 2>"$work/.err") || status=$?
      err=$(grep -Ev "$wine_diagnostics" "$work/.err" || true)
    fi
    rm -f "$work/.err"
    check "$text: $line" "$status" "$err"
  done
  rm -rf "$work" "$parts"
done
echo "$((examples - failed)) examples passed, $failed failed"
[ "$failed" -eq 0 ]
