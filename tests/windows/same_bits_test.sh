#!/usr/bin/env bash
# same_bits.sh on stand-ins for the two programs (no Wine needed): Wine's own lines are
# left out of the standard error compared, a start that Wine could not make is made again,
# and a difference in the program's own output fails at once, without a second start.
set -euo pipefail
same_bits=$(cd "$(dirname "$0")" && pwd)/same_bits.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "same_bits_test: $*" >&2; exit 1; }

# The "Linux program": one answer line, one message, status 1. The "Windows program" does
# the same but for what its first option asks; it counts its starts in ./starts.
cat >linux <<'END'
#!/usr/bin/env bash
echo "50°00'00,000000''	14°00'00,000000''"
echo "input:2: 'x' is not a valid floating point value." >&2
exit 1
END
cat >windows <<'END'
#!/usr/bin/env bash
echo "$1" >>"$(dirname "$0")/starts"
starts=$(grep -c "^$1\$" "$(dirname "$0")/starts")
case $1 in
  wine-noise) echo "0044:err:winediag:nodrv_CreateWindow Application tried to create a window" >&2 ;;
  start-fails-once)
    if [ "$starts" -eq 1 ]; then
      echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
      exit 1
    fi ;;
  start-always-fails) echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 53 ;;
  own-difference) echo "50°00'00,000000''	14°00'00,000001''"; exit 1 ;;
  own-message-beside-wine)
    echo "0044:err:winediag:nodrv_CreateWindow Application tried to create a window" >&2
    echo "50°00'00,000000''	14°00'00,000000''"
    echo "input:2: 'x' is not a valid floating-point value." >&2
    exit 1 ;;
esac
echo "50°00'00,000000''	14°00'00,000000''"
echo "input:2: 'x' is not a valid floating point value." >&2
exit 1
END
chmod +x linux windows
export ZORVAN_WINE=env

check() { # name expected-status expected-starts [grep pattern expected in the log]
  printf '> %s\n50 14\nx\n' "$1" >problems.txt
  rm -f starts
  set +e
  bash "$same_bits" problems.txt "$work/linux" "$work/windows" >log 2>&1
  status=$?
  set -e
  [ "$status" -eq "$2" ] || { cat log; fail "$1: status $status, expected $2"; }
  [ "$(wc -l <starts)" -eq "$3" ] || { cat log; fail "$1: $(wc -l <starts) starts, expected $3"; }
  [ -z "${4:-}" ] || grep -q "$4" log || { cat log; fail "$1: no \"$4\" in the log"; }
}
check wine-noise 0 1 "same bits: 1 runs, 2 input lines, 0 differences"
check start-fails-once 0 2 "Wine could not start zorvan-cli start-fails-once (err:virtual"
check start-always-fails 1 3 "Wine: wine: could not load kernel32.dll"
check own-difference 1 1 "differs (out)"
# The program's own message differs, whatever Wine said beside it.
check own-message-beside-wine 1 1 "differs (err)"
echo "same_bits.sh: Wine's lines apart, Wine's failed starts made again, the program's differences fail"
