#!/usr/bin/env bash
# The window draws only what changed when the pointer comes and goes, moves over it or the focus
# changes; a new size and an exposure draw it whole. Counted in the frames the window logs.
# Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

varnok=${1:?usage: window_repaint_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prepare_drive_a
start_varnok_window
answer_start_up
frames_at_least() { [ "$(wc -l <"$frames")" -ge "$1" ]; }
# The editor blinks: each phase is a frame of its own, drawn in part.
wait_for 300 frames_at_least 4 || fail "the editor does not blink"

before=$(whole_frames)
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 100 100
    xdotool mousemove --window "$window" 300 200
    xdotool mousemove 1020 760 # outside the window
done
xdotool windowfocus --sync "$window"
# Frames go on with the blink once the events are handled; none of them is whole.
shown=$(wc -l <"$frames")
wait_for 300 frames_at_least $((shown + 8)) || fail "the blink stopped"
[ "$(whole_frames)" -eq "$before" ] ||
    fail "pointer and focus events drew the window whole $(($(whole_frames) - before)) times"

xdotool windowsize "$window" 700 500
wait_for 300 whole_frames_above "$before" || fail "a new size did not draw the window whole"

before=$(whole_frames)
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_for 300 whole_frames_above "$before" || fail "an exposure did not draw the window whole"

kill -KILL "$app"
app=""
