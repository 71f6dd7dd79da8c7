#!/usr/bin/env bash
# The window's panel as a user sees it, compared with reviewed pictures: wide (1528 x 800, the
# panel beside the picture) with the sets' palettes at the start-up question, the hover's outline and readout and a long notice wrapped, the
# rectangle a drag will mark, the drive's files while F3 asks; tall (800 x 1000, the panel
# below), where Ctrl-F11 hides the panel and brings it back; full screen (the display,
# 1600 x 1100). File dates and the drive's path are fixed so
# that the pictures are the same at every run. VARNOK_UPDATE_REFERENCES=1 makes them again.
# Exit 77 (skipped) without Xvfb, xdotool or xwd.
set -euo pipefail

varnok=${1:?usage: window_panel_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
shot=${2:?usage: window_panel_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
needed_tools="xwd"
xvfb_screen=1600x1100x24
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export TZ=UTC
export VARNOK_PANEL_LOG="$work/panel.log"
: >"$VARNOK_PANEL_LOG"
# A drive named relative to the work folder: the notices name it the same at every run.
cd "$work"
drive_a="drawings-of-the-window-panel-test/in-a-folder-with-a-long-name"
prepare_drive_a
start_varnok_window
resize_window 1528 800

# The start-up questions, the last one asking for a set: the palettes of E and G to choose from.
for answer in A N S; do
    xdotool type "$answer"
    xdotool key Return
done
wait_for 300 keys_read_at_least 6 || fail "the start-up answers were not read"
expect_window_golden window-panel-sets
xdotool type E
xdotool key Return
wait_for 300 keys_read_at_least 8 || fail "the set was not read"

# Two letters, saved as ONE (its date fixed), then a picture of it: the notice names the file.
xdotool type "AB"
xdotool key F9
xdotool type "ONE"
xdotool key Return
saved="$drive_a/VNK-ART.ONE"
wait_for 300 test -s "$saved" || fail "F9 wrote no $saved"
touch -d "2027-01-02 10:00:30" "$saved"
xdotool key F12
wait_for 300 test -s "$drive_a/VNK-ART.ONE.PNG" || fail "F12 wrote no picture"

# The pointer on the screen's cell at column 12, row 7: its outline and its readout.
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point $((11 * 8 + 4)) $((6 * 8 + 4)))
expect_window_golden window-panel-wide

# The pointer on the panel's last palette symbol: its tooltip names it and its keys, inside the
# panel.
wait_for 300 has_panel_target "symbol 20" || fail "the panel shows no last symbol"
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(panel_target "symbol 20")
expect_window_golden window-panel-tooltip
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point $((11 * 8 + 4)) $((6 * 8 + 4)))

# A drag from that cell to two cells right and down, held: the rectangle it will mark.
before=$(keys_read)
xdotool mousedown 1
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point $((13 * 8 + 4)) $((8 * 8 + 4)))
expect_window_golden window-panel-drag
xdotool mouseup 1
# The release marks it as the keys would: the cursor from (20, 11) to one corner (9 Left, 5 Up),
# Ctrl-M, then to the other (2 Right, 2 Down).
wait_for 300 keys_read_at_least $((before + 19)) || fail "the drag gave $(($(keys_read) - before)) keys, not 19"
[ "$(sed -n "$((before + 15))p" "$log")" = "13 shift 4" ] || fail "the drag marked no corner"

# F3: the drive's drawings, with their sizes and dates.
before=$(keys_read)
xdotool key F3
wait_for 300 keys_read_at_least $((before + 1)) || fail "F3 was not read"
expect_window_golden window-panel-files
xdotool key Escape

# Tall: the panel below the picture, the notice wrapped in its column.
resize_window 800 1000
expect_window_golden window-panel-tall

# Ctrl-F11 hides the panel: the picture alone, centred (640 x 400 in 800 x 1000); again, it is
# back above the panel.
screen_rect() { grep '^whole ' "$frames" | tail -n1 | cut -d' ' -f3-; }
toggle_panel() {
    local before
    before=$(whole_frames)
    xdotool key ctrl+F11
    wait_for 300 whole_frames_above "$before" || fail "Ctrl-F11 drew nothing"
}
with_panel=$(screen_rect)
toggle_panel
[ "$(screen_rect)" = "80 300 640 400" ] || fail "without the panel the screen is at $(screen_rect)"
toggle_panel
[ "$(screen_rect)" = "$with_panel" ] || fail "with the panel again the screen is at $(screen_rect)"

# Full screen: the display covered (there is no window manager), the panel beside.
before=$(whole_frames)
xdotool key F11
wait_for 300 whole_frames_above "$before" || fail "the full screen was not drawn"
expect_window_golden window-panel-fullscreen

kill -KILL "$app"
app=""
