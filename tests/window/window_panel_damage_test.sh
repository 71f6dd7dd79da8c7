#!/usr/bin/env bash
# The panel after keys that change a few of its words, each frame drawn only where it changed,
# shows exactly what it shows drawn whole: the window is compared with itself after the panel
# is hidden and shown again (Ctrl-F11 twice), which draws everything. Exit 77 (skipped) without
# Xvfb, xdotool or xwd.
set -euo pipefail

varnok=${1:?usage: window_panel_damage_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
shot=${2:?usage: window_panel_damage_test.sh PATH-TO-VARNOK PATH-TO-WINDOW-SHOT}
needed_tools="xwd"
source "$(dirname "$0")/virtual_display.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
prepare_drive_a
start_varnok_window
answer_start_up
xdotool mousemove 1020 760 # off the window: nothing hovered

# Keys that move the cursor over cells that hold symbols and some that do not, so the readout's
# lines change in length as well as in content, with a mark and a symbol typed among them.
keys=(a Right Right b Left Down Down c Up Right Right Right Left d Down Left Left)
xdotool key --delay 40 "${keys[@]}"
wait_for 300 keys_read_at_least $((8 + ${#keys[@]})) || fail "the keys were not read"

# The window as the frames left it; the cursor blinks, so it is looked at until two looks agree.
look() { xwd -id "$window" -silent >"$work/$1.xwd" && "$shot" "$work/$1.xwd" "$work/$1.png"; }
settled() {
    look before && sleep 0.3 && xwd -id "$window" -silent >"$work/again.xwd" &&
        "$shot" "$work/again.xwd" "$work/again.png" "$work/before.png" 2>/dev/null
}
wait_for 200 settled || fail "the window did not settle after the keys"

before=$(whole_frames)
xdotool key ctrl+F11
xdotool key ctrl+F11
drawn_twice() { [ "$(whole_frames)" -ge $((before + 2)) ]; }
wait_for 300 drawn_twice || fail "hiding and showing the panel did not draw the window whole"
same() {
    xwd -id "$window" -silent >"$work/after.xwd" &&
        "$shot" "$work/after.xwd" "$work/after.png" "$work/before.png" 2>/dev/null
}
# Up to 20 s, for the cursor's blink to show as it did.
wait_for 200 same || {
    "$shot" "$work/after.xwd" "$work/after.png" "$work/before.png" || true
    cp "$work/before.png" "$work/after.png" "${TMPDIR:-/tmp}/" 2>/dev/null || true
    fail "the panel drawn part by part differs from it drawn whole (before.png, after.png)"
}

kill -KILL "$app"
app=""
