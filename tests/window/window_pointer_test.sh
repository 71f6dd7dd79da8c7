#!/usr/bin/env bash
# The real pointer in the window: a right click places the symbol, a drag from the bottom-right
# corner marks the area, a click on the panel's palette selects the entry, the wheel moves it;
# each arrives as the keys a user would press. The window with its panel is compared with
# reviewed pictures at two shapes: wide (the panel at the right) and tall (below). Exit 77
# (skipped) without Xvfb, xdotool or xwd.
set -euo pipefail

varnok=${1:?usage: window_pointer_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
shot=${2:?usage: window_pointer_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
needed_tools="xwd"
source "$(dirname "$0")/virtual_display.sh"
export VARNOK_PANEL_LOG="$work/panel.log"
: >"$VARNOK_PANEL_LOG"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prepare_drive_a
start_varnok_window

answer_start_up

# Screen pixels are found in the window where the last frame put the screen (window_point).
# A right click on window cell (12, 7): the cursor goes there from (18, 11), then Enter.
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 100 60) click 3
wait_for 300 keys_read_at_least 19 || fail "the right click gave $(($(keys_read) - 8)) keys, not 11"
[ "$(tail -n1 "$log")" = "13 shift 0" ] || fail "the right click did not end in Enter"
[ "$(sed -n 9,14p "$log" | sort -u)" = "0 75 shift 0" ] || fail "six Left keys expected first"

# A drag from cell (8, 5) up to cell (5, 3): the mark on (5, 3), the cursor on (8, 5).
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 66 42) mousedown 1
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 55 35)
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 40 24) mouseup 1
marked() { grep -q '^13 shift 4$' "$log" && [ "$(keys_read)" -ge 36 ]; }
wait_for 300 marked || fail "the drag gave no Ctrl-M and cursor moves"

# The wheel towards the user: PgDn; then entry 3 of the panel's palette.
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 150 150) click 5
wait_for 300 grep -q '^0 81 shift 0$' "$log" || fail "the wheel gave no PgDn"
before=$(keys_read)
click_panel "symbol 3"
wait_for 300 keys_read_at_least $((before + 2)) || fail "the panel click gave no keys"

# Undo and redo of the mark: both are notices of the panel, newest first.
xdotool key alt+BackSpace
xdotool key ctrl+y
wait_for 300 grep -q '^25 shift 4$' "$log" || fail "Ctrl-Y was not read"

expect_window_golden window-pointer-wide

# Taller than 4:3: the panel goes below the picture.
xdotool windowmove --sync "$window" 0 0 || xdotool windowmove "$window" 0 0
before=$(whole_frames)
xdotool windowsize --sync "$window" 640 640 || xdotool windowsize "$window" 640 640
wait_for 300 whole_frames_above "$before" || fail "the new size was not drawn whole"
expect_window_golden window-pointer-tall

kill -KILL "$app"
app=""
