#!/usr/bin/env bash
# Zorvan.exe from the unpacked zip folder, under Wine on a virtual X display, started and
# driven as a user does (no arguments; xdotool): the main window shows; WGS84 chosen and a
# direct problem typed into its window give the texts that the Linux zorvan-cli gives for
# the same problem (read back through the clipboard), and the boxes' texts are drawn
# (their pixels); the plane coordinates' window, on ČÚZK's path, draws its results. Screenshots of the
# three and of the About window go to build-windows/screenshots/wine-*.png; with
# GUI-TESTS, also the six windows as the screenshot test draws them with Windows's own
# platform (screenshots/grab/), to set beside the Linux ones, and every caption checked
# to fit in the face Wine draws.
# Usage: real_window.sh UNPACKED-FOLDER LINUX-CLI [GUI-TESTS]
set -euo pipefail
stage=$(cd "$1" && pwd) linux=$2 gui_tests=${3:-}
shots=$(cd "$(dirname "$0")/../.." && pwd)/build-windows/screenshots
mkdir -p "$shots"
fail() { echo "real window: $*" >&2; exit 1; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
program=
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

# Started as Explorer starts it: no arguments, so the window check sees the font engine a
# user gets.
(cd "$stage" && LANG=cs_CZ.UTF-8 LC_ALL= exec wine Zorvan.exe) >/dev/null 2>"$shots/wine-stderr.txt" &
program=$!

# Waits for a visible window whose title starts with the text (ASCII: xdotool's patterns
# do not take the Czech letters); prints its id.
window() {
  for _ in $(seq 1 60); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 1
  done
  fail "no window \"$1\" (Wine's errors: $(grep -m3 'err:' "$shots/wine-stderr.txt" || true))"
}
# The client area's origin inside the X window, where Wine draws a caption and a border.
origin() { # window client-width client-height
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ox=$(((WIDTH - $2) / 2))
  oy=$((HEIGHT - $3 - ox))
  caption=$((oy - ox))
}
# The same for a window that may have grown below for a face taller than the layout's: the
# caption as measured on a window of known size.
origin_grown() { # window client-width
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ox=$(((WIDTH - $2) / 2))
  oy=$((ox + caption))
}
click() { # window x y (client coordinates)
  xdotool mousemove --window "$1" $((ox + $2)) $((oy + $3)) click 1
  sleep 0.3
}
type_into() { # window x y text
  click "$1" "$2" "$3"
  xdotool key --window "$1" ctrl+a
  xdotool type --delay 30 "$4"
}
# A box's text must be drawn, not only be there for the clipboard: the share of dark pixels
# inside its frame (3 px in from each side), from the window's own picture.
inked() { # window x y width height (the box, client coordinates) name
  share=$(import -window "$1" -crop "$(($4 - 6))x$(($5 - 6))+$((ox + $2 + 3))+$((oy + $3 + 3))" \
    +repage png:- | convert - -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:)
  awk -v s="$share" 'BEGIN { exit !(s > 0.005) }' ||
    fail "the text of $6 is not drawn (dark share $share)"
}
copy_from() { # window x y -> the box's text
  click "$1" "$2" "$3"
  xdotool key --window "$1" ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard
}

main=$(window "Geodetick")
sleep 2
origin "$main" 623 344
click "$main" 128 122 # the body list
xdotool key W Return
sleep 0.5
import -window root "$shots/wine-main-window.png"
inked "$main" 32 40 161 21 "the main window's a"

click "$main" 432 60 # "První geodetická úloha"
direct=$(window "Prvn")
sleep 1
origin "$direct" 580 215
type_into "$direct" 150 58 "50"
type_into "$direct" 150 90 "15"
type_into "$direct" 150 122 "45,3000"
type_into "$direct" 150 154 "123456"
click "$direct" 301 148 # "Výpočet"
sleep 2
import -window root "$shots/wine-direct-problem.png"
inked "$direct" 80 48 145 21 "the direct problem's φ"
for y in 48 80 112; do inked "$direct" 400 $y 121 21 "the direct problem's result at y $y"; done
got=$(printf '%s\t%s\t%s' "$(copy_from "$direct" 460 58)" "$(copy_from "$direct" 460 90)" \
  "$(copy_from "$direct" 460 122)")
expected=$("$linux" direct --body WGS84 --decimal-comma -- 50 15 45,3000 123456)
[ "$got" = "$expected" ] || fail "the direct problem gave \"$got\", Linux \"$expected\""
echo "direct problem in the window: $got (as on Linux)"

click "$direct" 517 180 # "Zavřít": the task windows are modal
origin "$main" 623 344
click "$main" 432 284 # "Rovinné souřadnice"
plane=$(window "Rovinn")
sleep 1
origin_grown "$plane" 600
click "$plane" 204 26 # the system list: ČÚZK's path from ETRS89, with the normal height
xdotool key Down Return
sleep 0.5
type_into "$plane" 112 82 "50,0452"
type_into "$plane" 112 114 "14,2630"
type_into "$plane" 112 146 "300"
click "$plane" 276 92 # "------->"
sleep 1
import -window root "$shots/wine-plane-coordinates.png"
for y in 104 136 168; do inked "$plane" 400 $y 161 21 "the plane coordinates' result at y $y"; done
echo "plane coordinates (ČÚZK): Y, X, H drawn"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

# Once more, for the About window's version line (the screenshot, to look at).
(cd "$stage" && LANG=cs_CZ.UTF-8 LC_ALL= exec wine Zorvan.exe) >/dev/null 2>>"$shots/wine-stderr.txt" &
program=$!
main=$(window "Geodetick")
sleep 2
origin "$main" 623 344
click "$main" 72 300 # "O programu"
window "O programu" >/dev/null
sleep 1
import -window root "$shots/wine-about.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=

if [ -n "$gui_tests" ]; then
  # The captions in a process of their own, before the screenshots move and resize the
  # windows they draw.
  LANG=cs_CZ.UTF-8 LC_ALL= wine "$gui_tests" --gtest_brief=1 \
    --gtest_filter='Layout.EveryCaptionIsReadableWhole' 2>/dev/null ||
    fail "a caption cut in the face Wine draws"
  echo "every caption fits in the face Wine draws"
  LANG=cs_CZ.UTF-8 LC_ALL= ZORVAN_SCREENSHOTS="$(winepath -w "$shots/grab" 2>/dev/null)" \
    wine "$gui_tests" --gtest_brief=1 --gtest_also_run_disabled_tests \
    --gtest_filter='Screenshots.*' 2>/dev/null || fail "the screenshot test"
  echo "the six windows drawn under Wine: $shots/grab"
fi
