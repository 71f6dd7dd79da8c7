#!/usr/bin/env bash
# The window title says what is open and follows every change: Alt-2 shows drawing 2, a typed
# letter marks it as changed, F9 names it and clears the mark.
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

varnok=${1:?usage: window_title_test.sh PATH-TO-VARNOK}
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/a" "$work/data"
"$varnok" --glyph-files "$work/a" >/dev/null
start_varnok_window

title() { xdotool getwindowname "$window"; }
titled() { [ "$(title)" = "$1" ]; }
# Presses the keys, then waits up to 20 s for the title.
expect_title() {
    local expected=$1
    shift
    [ $# -eq 0 ] || xdotool key "$@"
    wait_for 200 titled "$expected" || fail "after '$*' the title is '$(title)', not '$expected'"
}

for answer in A N S E; do
    xdotool key "$answer" Return
done
expect_title 'VARNOK - drawing 1 - junction'
expect_title 'VARNOK - drawing 2 - junction' alt+2
expect_title 'VARNOK - drawing 2 * - junction' a
# The save's notice stands beside the title until the next key.
expect_title 'VARNOK - drawing 2 "amp" - junction - saved drawing 2 as A:VNK-ART.AMP' F9 a m p Return
expect_title 'VARNOK - drawing 2 "amp" - wire' Next
expect_title 'VARNOK - drawing 1 - wire' alt+1
echo "the title followed Alt-2, typing and F9"
