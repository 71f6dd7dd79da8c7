#!/usr/bin/env bash
# Taking up the last session from the window: after a run that was killed, the window offers it
# before the start-up questions; F12 or Enter (or the offer's button in the panel) takes it up as
# --recover would, Esc starts afresh, and the keys pressed meanwhile are dropped, so none reaches
# the questions. The panel showing the offer and its keys is compared with a reviewed picture.
# Exit 77 (skipped) without Xvfb, xdotool or xwd.
set -euo pipefail

varnok=${1:?usage: window_recover_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
shot=${2:?usage: window_recover_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
needed_tools="xwd"
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export VARNOK_RECOVERY_INTERVAL_MS=0
prepare_drive_a
start_varnok_window
answer_start_up
xdotool type "AB"
wait_for 300 keys_read_at_least 10 || fail "the keys were not read"
session="$work/state/varnok/session.vnkr"
wait_for 300 test -s "$session" || fail "no recovery file $session"
kill -KILL "$app"
app=""

title_is() { xdotool getwindowname "$window" | grep -q "$1"; }
title() { xdotool getwindowname "$window"; }
# Taken up: the editor starts with the drawing unsaved, without a question asked.
for take in F12 Return; do
    start_varnok_window
    [ "$take" = F12 ] && expect_window_golden window-recovery-offer
    xdotool type "xy"
    xdotool key "$take"
    wait_for 300 title_is 'drawing 1 \*' || fail "$take did not take up the session: '$(title)'"
    kill -KILL "$app"
    app=""
done

# The offer's button takes it up as its keys do.
export VARNOK_PANEL_LOG="$work/panel.log"
: >"$VARNOK_PANEL_LOG"
start_varnok_window
click_panel "offer F12 or Enter  take it up"
wait_for 300 title_is 'drawing 1 \*' || fail "the offer's button did not take up the session: '$(title)'"
kill -KILL "$app"
app=""
unset VARNOK_PANEL_LOG

# Esc starts afresh: the start-up questions read the answers alone, and the drawing is new.
start_varnok_window
xdotool type "xy"
xdotool key Escape
for answer in A N S E; do
    xdotool type "$answer"
    xdotool key Return
done
wait_for 300 keys_read_at_least 11 || fail "the keys were not read"
wait_for 300 title_is 'drawing 1' || fail "the start-up did not take its answers: '$(title)'"
title_is 'drawing 1 \*' && fail "Esc took up the session: '$(title)'"
kill -KILL "$app"
app=""
