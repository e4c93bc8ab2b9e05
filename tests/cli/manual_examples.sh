#!/usr/bin/env bash
# Runs the examples of the texts a user reads (the manual page, its Windows text, the
# zip's README.txt) as printed, each in a fresh folder holding the example files the texts
# name (body.txt, body.csv). Every example must end with status 0 and nothing on standard
# error. The examples give their separator (--decimal-comma, --decimal-point), so they run
# under any regional setting.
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

fixtures() { # the example files, as the texts show them
  printf '# φ1 λ1 α1 s\n50,0 14,0 45,0 100000\n49°12'"'"'00'"''"' 16°36'"'"'00'"''"' 270 25000\n' >"$1/body.txt"
  printf '50,0;14,0;300\n49,1200;16,3600;250,5\n' >"$1/body.csv"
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
  if [ "$mode" = linux ]; then
    # "$ command" lines; "$ cat file" only shows a file.
    mapfile -t lines < <(sed -n 's/^ *\$ //p' "$text" | grep -v '^cat ' || true)
    mapfile -t windows < <(sed -n 's/^ *\.\\zorvan-cli\.exe /zorvan-cli /p' "$text" || true)
    lines+=("${windows[@]}")
  else
    mapfile -t lines < <(sed -n 's/^ *\(\.\\zorvan-cli\.exe .*\)$/\1/p' "$text" | tr -d '\r' || true)
  fi
  [ "${#lines[@]}" -gt 0 ] || { echo "no examples in $text"; exit 1; }
  for line in "${lines[@]}"; do
    work=$(mktemp -d)
    fixtures "$work"
    status=0
    if [ "$mode" = linux ]; then
      mkdir "$work/bin"
      ln -s "$program" "$work/bin/zorvan-cli"
      (cd "$work" && PATH="$work/bin:$PATH" bash -c "$line" >/dev/null 2>"$work/.err") ||
        status=$?
      err=$(cat "$work/.err")
    else
      # shellcheck source=../windows/wine64.sh
      . "$here/../windows/wine64.sh"
      cp "$program" "$work/zorvan-cli.exe"
      # cmd.exe's status is the program's.
      (cd "$work" && $wine cmd /c "$line" >/dev/null 2>"$work/.err") || status=$?
      err=$(grep -Ev "$wine_diagnostics" "$work/.err" || true)
    fi
    check "$text: $line" "$status" "$err"
    rm -rf "$work"
  done
done
echo "$((examples - failed)) examples passed, $failed failed"
[ "$failed" -eq 0 ]
