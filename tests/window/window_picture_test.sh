#!/usr/bin/env bash
# F12 in the window writes the current drawing as a picture beside the drawings on drive A and
# says so in the title; the key never reaches the program. Exit 77 (skipped) without Xvfb or
# xdotool.
set -euo pipefail

varnok=${1:?usage: window_picture_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$varnok" --glyph-files "$work/a" >/dev/null
mkdir -p "$work/data"
start_varnok_window

# Answers the start-up questions, types two letters into the drawing, then F12 and one key.
for answer in A N S E; do
    xdotool type "$answer"
    xdotool key Return
done
xdotool type HI
# The picture is taken at the next poll: both letters must be read first.
wait_for 300 keys_read_at_least 10 || fail "the letters were not read"
xdotool key F12
picture="$work/a/UNNAMED-1.PNG"
wait_for 200 test -s "$picture" || fail "F12 wrote no $picture"
failures=0
size=$(od -An -tu1 -j16 -N8 "$picture" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
if [ "$size" != "32x24" ]; then
    echo "FAIL: the picture is $size pixels, not 32x24 (two letters and the margin)"
    failures=$((failures + 1))
fi
title_says() { xdotool getwindowname "$window" | grep -q "picture written to $picture"; }
if ! wait_for 50 title_says; then
    echo "FAIL: window title '$(xdotool getwindowname "$window")'"
    failures=$((failures + 1))
fi
if grep -q '^0 134 ' "$log"; then
    echo "FAIL: F12 reached the program"
    failures=$((failures + 1))
fi
kill -KILL "$app"
app=""
[ "$failures" -eq 0 ]
