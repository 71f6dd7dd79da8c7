#!/usr/bin/env bash
# tools/window-picture.sh still makes the README's picture with the program as built: the screen
# is found in the window, the drawing loads and the window settles, and what it writes is a PNG
# of the window's size. Exit 77 (skipped) without Xvfb, xdotool or xwd.
set -euo pipefail
build=${1:?usage: window_picture_test.sh BUILD-DIR}
source_root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Libraries of the display leak by design; that is not ours to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

said=$(bash "$source_root/tools/window-picture.sh" "$build" "$work/window.png")
echo "$said"
size=$(sed -n 's/.*(\([0-9]*x[0-9]*\))$/\1/p' <<< "$said")
[ -n "$size" ] || { echo "FAIL: the script named no window size"; exit 1; }
header=$(od -An -tx1 -N8 "$work/window.png" | tr -d ' ')
[ "$header" = 89504e470d0a1a0a ] || { echo "FAIL: $work/window.png is not a PNG"; exit 1; }
made=$(od -An -tu1 -j16 -N8 "$work/window.png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$made" = "$size" ] || { echo "FAIL: the picture is $made, the window $size"; exit 1; }
