#!/usr/bin/env bash
# Closing the window once the editor runs opens the exit questions instead of ending the
# program: "n" goes back to the editor, "y" and "y" save the upper glyph half and end it. A close
# while a dialogue or a tool of the bit-mapped mode reads keys waits until the edit loop reads
# them again; one while the exit questions ask adds nothing.
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

varnok=${1:?usage: window_close_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/a" "$work/data"
"$varnok" --glyph-files "$work/a" >/dev/null
start_varnok_window

keys_read() { test "$(wc -l <"$log")" -ge "$1"; }
running() { kill -0 "$app" 2>/dev/null; }

# The four start-up answers: drive A, no new printer codes, a small drawing, glyph set E.
for answer in A N S E; do
    xdotool key "$answer" Return
done
wait_for 200 keys_read 8 || fail "the start-up answers were not read"

# SDL takes SIGTERM as the request to close the window.
kill -TERM "$app"
wait_for 200 keys_read 9 || fail "closing gave the editor no key"
[ "$(sed -n 9p "$log")" = "0 68 shift 0" ] || fail "closing gave '$(sed -n 9p "$log")', not F10"
xdotool key n Return
wait_for 200 keys_read 11 || fail "the exit question did not read its answer"
sleep 0.5
running || fail "answering n ended the program"

# In F9's name prompt the close would have become part of the name.
xdotool key F9
wait_for 200 keys_read 12 || fail "F9 was not read"
kill -TERM "$app"
sleep 0.5
keys_read 13 && fail "closing in the name prompt gave it '$(sed -n 13p "$log")'"
xdotool key Escape
wait_for 200 keys_read 14 || fail "the close was not taken once the name prompt ended"
[ "$(sed -n 14p "$log")" = "0 68 shift 0" ] || fail "after the prompt came '$(sed -n 14p "$log")'"
kill -TERM "$app"
sleep 0.5
xdotool key n Return
wait_for 200 keys_read 16 || fail "the exit question did not read its answer"
sleep 0.5
keys_read 17 && fail "a close during the exit questions asked them again"
running || fail "answering n ended the program"

# The line tool of the bit-mapped mode blinks as the edit loop does; a close there waits until
# Esc and Esc are back in the edit loop.
xdotool key ctrl+b ctrl+l
wait_for 200 keys_read 18 || fail "Ctrl-B and Ctrl-L were not read"
kill -TERM "$app"
sleep 0.5
keys_read 19 && fail "closing in the line tool gave it '$(sed -n 19p "$log")'"
xdotool key Escape Escape
wait_for 200 keys_read 21 || fail "the close was not taken once the line tool and the mode ended"
[ "$(sed -n 21p "$log")" = "0 68 shift 0" ] || fail "after the mode came '$(sed -n 21p "$log")'"
xdotool key n Return
wait_for 200 keys_read 23 || fail "the exit question did not read its answer"
sleep 0.5
running || fail "answering n ended the program"

kill -TERM "$app"
wait_for 200 keys_read 24 || fail "the last close gave no key"
xdotool key y Return y Return
status=0
wait_for 100 bash -c "! kill -0 $app 2>/dev/null" || fail "y and y did not end the program"
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
size=$(stat -c %s "$work/a/VNK-CHRU.DAE" 2>/dev/null || echo 0)
[ "$size" -eq 65542 ] || fail "VNK-CHRU.DAE has $size bytes, not 65542"
echo "closing the window asked before ending and saved the glyph half"
