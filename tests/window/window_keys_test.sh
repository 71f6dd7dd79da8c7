#!/usr/bin/env bash
# Starts varnok in a window on a virtual X display, presses real keys with xdotool and checks
# the key text and shift byte that the program read for each (from the VARNOK_KEY_LOG file).
# Exit 77 (skipped) when Xvfb, xkbcomp or xdotool is missing.
set -euo pipefail

varnok=${1:?usage: window_keys_test.sh PATH-TO-VARNOK}
needed_tools="xkbcomp"
source "$(dirname "$0")/virtual_display.sh"

# A layout with characters beyond ASCII on the keys of [ and ], as national layouts have.
xkbcomp -w0 "$DISPLAY" "$work/keymap.xkb"
sed -i -e 's/\[ *bracketleft, *braceleft *\]/[ eacute, eacute ]/' \
    -e 's/\[ *bracketright, *braceright *\]/[ sterling, sterling ]/' "$work/keymap.xkb"
xkbcomp -w0 "$work/keymap.xkb" "$DISPLAY"

# Libraries of the display leak by design; that is not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/a" "$work/data"
start_varnok_window

lshift=50 # X key codes: xdotool would add the left Shift to a named right Shift
rshift=62
failures=0
count=0
# Presses keys (xdotool arguments) and expects the next line of the key log.
press() {
    local expected=$1
    shift
    xdotool "$@"
    count=$((count + 1))
    if ! wait_for 200 keys_read_at_least "$count"; then
        echo "FAIL: xdotool $* gave no key (expected '$expected')"
        cat "$work/out.txt"
        exit 1
    fi
    local got
    got=$(sed -n "${count}p" "$log")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: xdotool $*: got '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

press "97 shift 0" key a
press "65 shift 2" keydown $lshift key a keyup $lshift
press "65 shift 1" keydown $rshift key a keyup $rshift
press "55 shift 0" key 7
press "45 shift 0" key minus
press "32 shift 0" key space
# Ctrl with letters gives 1 to 26.
ctrl_letters=(b 2 c 3 d 4 e 5 f 6 i 9 l 12 m 13 o 15 p 16 r 18 s 19 t 20 x 24 z 26)
for ((k = 0; k < ${#ctrl_letters[@]}; k += 2)); do
    press "${ctrl_letters[k + 1]} shift 4" key "ctrl+${ctrl_letters[k]}"
done
press "8 shift 0" key BackSpace
press "9 shift 0" key Tab
press "27 shift 0" key Escape
for n in 1 2 3 4 5 6 7 8 9 10; do
    press "0 $((58 + n)) shift 0" key "F$n"
done
# The arrow block and the keypad (Num Lock off) give the same extended codes.
for pair in Home:71 Up:72 Prior:73 Left:75 Right:77 End:79 Down:80 Next:81 Delete:83 \
    KP_Home:71 KP_Up:72 KP_Prior:73 KP_Left:75 KP_Right:77 KP_End:79 KP_Down:80 KP_Next:81 \
    KP_Delete:83; do
    press "0 ${pair#*:} shift 0" key "${pair%:*}"
done
press "0 82 shift 128" key Insert
press "0 82 shift 0" key Insert
# Alt with letters gives the key's scan code, Alt-1 to Alt-8 give 120 to 127.
for pair in w:17 e:18 r:19 t:20 p:25 g:34 c:46 x:45; do
    press "0 ${pair#*:} shift 8" key "alt+${pair%:*}"
done
for n in 1 2 3 4 5 6 7 8; do
    press "0 $((119 + n)) shift 8" key "alt+$n"
done
# A Shift makes the keypad and its twins give digits ("8" is 56); left and right Shift are
# told apart.
for pair in Up:56 Down:50 Left:52 Right:54 Home:55 Prior:57 End:49 Next:51 KP_Up:56 KP_Begin:53; do
    press "${pair#*:} shift 1" keydown $rshift key "${pair%:*}" keyup $rshift
done
press "56 shift 2" keydown $lshift key Up keyup $lshift
press "52 shift 2" keydown $lshift key KP_Left keyup $lshift
# Num Lock on: digits without Shift, extended codes with it. The arrow block does not follow
# it: it still moves, and right Shift with it still gives the digits.
xdotool key Num_Lock
press "56 shift 32" key KP_Up
press "0 72 shift 33" keydown $rshift key KP_Up keyup $rshift
press "0 72 shift 32" key Up
press "0 83 shift 32" key Delete
press "54 shift 33" keydown $rshift key Right keyup $rshift
xdotool key Num_Lock
press "0 72 shift 0" key KP_Up
# A layout's own characters arrive as the code page's codes.
press "130 shift 0" key eacute
press "156 shift 0" key sterling
press "13 shift 1" keydown $rshift key Return keyup $rshift
press "13 shift 0" key Return

title=$(xdotool getwindowname "$window")
case "$title" in
VARNOK*) ;;
*) echo "FAIL: window title '$title'"; failures=$((failures + 1)) ;;
esac

# Closing during the start-up dialogue ends the program at once. (SDL takes SIGTERM as the
# request to close the window.)
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
if [ "$status" -ne 0 ]; then
    echo "FAIL: closing ended the program with $status"
    cat "$work/out.txt"
    failures=$((failures + 1))
fi

echo "$count keys checked, $failures wrong"
[ "$failures" -eq 0 ]
