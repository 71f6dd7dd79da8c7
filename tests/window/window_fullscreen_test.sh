#!/usr/bin/env bash
# Full screen without a window manager: --fullscreen and F11 make the window cover the display
# (1024 x 768 here) and the picture is placed for that size, as the reviewed picture shows; F11
# gives the window its place and size back. Exit 77 (skipped) without Xvfb, xdotool or xwd.
set -euo pipefail

varnok=${1:?usage: window_fullscreen_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
shot=${2:?usage: window_fullscreen_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
needed_tools="xwd"
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The drives named relative to the work folder: the panel names them the same at every run.
cd "$work"
drive_a=a
drives="--drive B=b --drive C=c --drive D=d"
prepare_drive_a

geometry() { xdotool getwindowgeometry "$window" | tr -s ' ' | sed -n 's/.*Position: \([0-9,]*\).*/\1/p;s/.*Geometry: \([0-9x]*\).*/\1/p' | paste -sd' '; }
has_geometry() { [ "$(geometry)" = "$1" ]; }

varnok_args="--fullscreen $drives"
start_varnok_window
wait_for 300 has_geometry "0,0 1024x768" || fail "--fullscreen left the window at $(geometry)"
expect_window_golden window-fullscreen

kill -KILL "$app"
app=""
varnok_args="$drives"
start_varnok_window
windowed=$(geometry)
before=$(whole_frames)
xdotool key F11
wait_for 300 has_geometry "0,0 1024x768" || fail "F11 left the window at $(geometry)"
wait_for 300 whole_frames_above "$before" || fail "the full screen was not drawn"
expect_window_golden window-fullscreen
xdotool key F11
wait_for 300 has_geometry "$windowed" || fail "F11 again left the window at $(geometry), not $windowed"

kill -KILL "$app"
app=""
