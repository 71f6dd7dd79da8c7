#!/usr/bin/env bash
# The mouse on the window's panel and the picture, against the keys each action stands for (the
# key log shows what the program read): a click on a key entry sends its key, a choice of an
# entry's menu its own, a turn button and Ctrl with the wheel over the picture Alt-R, a click on
# a palette symbol selects it, a click on a file while F3 asks types its name. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

varnok=${1:?usage: window_panel_clicks_test.sh PATH-TO-VARNOK}
xvfb_screen=1600x1100x24
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export VARNOK_PANEL_LOG="$work/panel.log"
: >"$VARNOK_PANEL_LOG"
prepare_drive_a
start_varnok_window
answer_start_up
resize_window 1528 800

# After the keys read so far, the next key read is $1 ("codes shift byte").
next_key_is() { [ "$(keys_read)" -gt "$before" ] && [ "$(sed -n "$((before + 1))p" "$log")" = "$1" ]; }
expect_key() {
    wait_for 300 next_key_is "$1" || fail "$2 gave '$(sed -n "$((before + 1))p" "$log")', not '$1'"
    before=$((before + 1))
}

before=$(keys_read)
# The overview's key and back: each entry sends its own key.
click_panel "Ctrl-Z  overview"
expect_key "26 shift 4" "a click on Ctrl-Z's entry"
click_panel "Ctrl-Z  back to the editor"
expect_key "26 shift 4" "a click on the overview's Ctrl-Z entry"

# A menu: Alt-1..Alt-8 opens its choices; drawing 2 is Alt-2. The entry is far down the list:
# the wheel over the list scrolls it.
wait_for 300 has_panel_target "Alt-R  symbol, next turn" || fail "the key list does not show"
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(panel_target "Alt-R  symbol, next turn") click 5 click 5 click 5
click_panel "Alt-1..Alt-8  drawing"
click_panel "Alt-2"
expect_key "0 121 shift 8" "the menu's Alt-2"

# The turn button and Ctrl with the wheel over the picture turn the symbol: Alt-R.
click_panel "Alt-R turn"
expect_key "0 19 shift 8" "the turn button"
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(window_point 100 100)
xdotool keydown ctrl click 4 keyup ctrl
expect_key "0 19 shift 8" "Ctrl with the wheel"

# A palette symbol: the keys that select it (PgDn from the first entry to the fourth).
click_panel "symbol 3"
for step in 1 2 3; do
    expect_key "0 81 shift 0" "a click on the fourth symbol (PgDn $step)"
done

# A file while F3 asks for a name: the click empties the field and types the file's name.
xdotool key F9
xdotool type "ONE"
xdotool key Return
wait_for 300 test -s "$work/a/VNK-ART.ONE" || fail "F9 wrote no drawing ONE"
before=$(keys_read)
xdotool key F3
expect_key "0 61 shift 0" "F3"
click_panel "file ONE"
expect_key "8 shift 0" "a click on the file (Backspace)"
for letter in 79 78 69; do
    expect_key "$letter shift 2" "a click on the file (its name, with Shift)"
done

kill -KILL "$app"
app=""
