#!/usr/bin/env bash
# The help page (a 640 x 200 text screen) fills the rectangle of the editor's 320 x 200 screen, at
# an odd scale too, where its pixels are one and a half window pixels wide. Read from the frames
# the window logs with the screen's place. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

varnok=${1:?usage: window_help_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prepare_drive_a
varnok_scale=3
varnok_args="--no-panel"
start_varnok_window
answer_start_up
shown_in() { grep "^[a-z]* $1 " "$frames" | tail -n1 | cut -d' ' -f3-; }
editor_shown() { [ -n "$(shown_in graphics)" ]; }
wait_for 300 editor_shown || fail "the editor screen was not shown"
xdotool key F1
help_shown() { [ -n "$(shown_in text)" ]; }
wait_for 300 help_shown || fail "the help page was not shown"
[ "$(shown_in text)" = "$(shown_in graphics)" ] ||
    fail "the help page is at $(shown_in text), the editor at $(shown_in graphics)"
[ "$(shown_in graphics)" = "0 0 960 600" ] || fail "the editor is at $(shown_in graphics)"
kill -KILL "$app"
app=""
