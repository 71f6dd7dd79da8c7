#!/usr/bin/env bash
# F8 to a CUPS scheduler that takes the request and never answers: the window goes on drawing
# while the editor waits for it (an exposure is drawn whole before the answer is given up), and
# within the bounds the printing fails as a printer that is not ready, saying the scheduler did
# not answer. The scheduler is a local socket of the test's own (python3).
# Exit 77 (skipped) without Xvfb, xdotool or python3.
set -euo pipefail

varnok=${1:?usage: window_cups_test.sh PATH-TO-VARNOK}
needed_tools=python3
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
socket=$work/cups.sock
# Takes every connection and what comes on it, answers nothing; marks the first request's arrival.
python3 - "$socket" "$work/asked" <<'SCHEDULER' &
import os, select, socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(8)
held = []
while True:
    readable, _, _ = select.select([listener] + held, [], [])
    for connection in readable:
        if connection is listener:
            held.append(listener.accept()[0])
        elif connection.recv(65536):
            open(sys.argv[2], "a").close()
        else:
            held.remove(connection)
SCHEDULER
scheduler=$!
trap 'kill "$scheduler" 2>/dev/null || true; cleanup' EXIT
wait_for 100 test -S "$socket" || fail "the test's scheduler did not start"

export CUPS_SERVER=$socket HOME=$work
varnok_args="--printer cups:drawings"
prepare_drive_a
printf '51,24,51,13,76,192,3\r\n' >"$work/a/VNK-PRN.CDE"
start_varnok_window
answer_start_up
frames_at_least() { [ "$(wc -l <"$frames")" -ge "$1" ]; }
wait_for 300 frames_at_least 4 || fail "the editor does not blink"

xdotool key F8
xdotool type f
xdotool key Return
wait_for 300 test -e "$work/asked" || fail "the scheduler was not asked"
# The scheduler is silent now, for 10 seconds before the editor gives up on it.
before=$(whole_frames)
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_for 80 whole_frames_above "$before" ||
    fail "the window drew nothing while the scheduler kept it waiting"
grep -q "did not answer" "$work/out.txt" &&
    fail "the window drew only after the scheduler was given up"

said() { grep -q "$1" "$work/out.txt"; }
wait_for 300 said "did not answer within 10 seconds" || fail "the printing did not fail in time"
said 'CUPS queue "drawings": the CUPS scheduler .* did not answer within 10 seconds: device timeout (24)' ||
    fail "not the failure of a printer that is not ready"
echo "the window drew while the scheduler was silent: $(grep -m1 'did not answer' "$work/out.txt")"

kill -KILL "$app"
app=""
