#!/usr/bin/env bash
# Taking up the last session from the window: after a run that was killed, the start-up
# questions offer it in the panel and F12 takes it up as --recover would; the key never reaches
# the program. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

varnok=${1:?usage: window_recover_test.sh PATH-TO-VARNOK}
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

start_varnok_window
title_is() { xdotool getwindowname "$window" | grep -q "$1"; }
# The questions run; F12 takes the session up: the editor starts with the drawing unsaved.
# F12 counts once the first question reads its answer: pressed again until the editor runs.
taken=""
for _ in $(seq 30); do
    xdotool key F12
    if wait_for 10 title_is 'drawing 1 \*'; then
        taken=yes
        break
    fi
done
[ -n "$taken" ] || fail "F12 did not take up the session: '$(xdotool getwindowname "$window")'"
[ "$(keys_read)" -eq 0 ] || fail "F12 reached the program"
kill -KILL "$app"
app=""
