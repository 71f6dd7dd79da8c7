#!/usr/bin/env bash
# Motions in a burst: only the last of those with no button held counts, but a click and a drag
# still act where their buttons went down and up, however many motions queue behind them. A
# sweep of motions alone gives no key; a right click followed at once by motions elsewhere goes
# to the clicked cell; a drag whose release is followed at once by motions marks up to the cell
# where the button came up. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

varnok=${1:?usage: window_motion_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prepare_drive_a
start_varnok_window
answer_start_up

# xdotool's moves to these screen pixels, in one burst.
moves() {
    local point
    for point in "$@"; do
        # shellcheck disable=SC2046,SC2086
        printf 'mousemove --window %s %s ' "$window" "$(window_point ${point/,/ })"
    done
}
# The keys of lines $1 to $2 of the key log (to its end without $2), as "count key" lines in the
# keys' order.
keys_between() { sed -n "$1,${2:-\$}p" "$log" | sort | uniq -c | awk '{ $1 = $1; print }'; }

# A sweep over the picture with no button: no key.
# shellcheck disable=SC2046
xdotool $(moves 4,100 40,100 80,100 120,100 160,100 200,100 240,100 280,100 316,100 200,60)
sleep 1 # what the motions could wrongly have given
[ "$(keys_read)" -eq 8 ] || fail "motions alone gave $(($(keys_read) - 8)) keys"

# A right click on cell (12, 7), then motions away: from (18, 11), six Left, four Up, Enter.
# shellcheck disable=SC2046
xdotool $(moves 100,60) click 3 $(moves 300,190 250,20 10,10 160,100)
wait_for 300 keys_read_at_least 19 || fail "the right click gave $(($(keys_read) - 8)) keys, not 11"
sleep 1 # keys beyond the click's
clicked=$(keys_between 9)
[ "$clicked" = $'4 0 72 shift 0\n6 0 75 shift 0\n1 13 shift 0' ] ||
    fail "the right click gave other keys than to cell (12, 7): $clicked"

# A drag from cell (8, 5) through others to cell (5, 3), released there, then motions away: the
# cursor goes to (5, 3) (seven Left, four Up), the mark (Ctrl-M), then the cursor to (8, 5)
# (three Right, two Down).
# shellcheck disable=SC2046
xdotool $(moves 66,42) mousedown 1 $(moves 120,100 200,150 90,20 40,24) mouseup 1 \
    $(moves 300,180 310,190 20,190)
marked() { grep -q '^13 shift 4$' "$log"; }
wait_for 300 marked || fail "the drag gave no Ctrl-M"
sleep 1
mark=$(grep -n '^13 shift 4$' "$log" | head -n1 | cut -d: -f1)
before=$(keys_between 20 $((mark - 1)))
after=$(keys_between $((mark + 1)))
[ "$before" = $'4 0 72 shift 0\n7 0 75 shift 0' ] ||
    fail "before the mark the cursor did not go to (5, 3): $before"
[ "$after" = $'3 0 77 shift 0\n2 0 80 shift 0' ] ||
    fail "after the mark the cursor did not go back to (8, 5): $after"

kill -KILL "$app"
app=""
