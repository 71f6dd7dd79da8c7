# Sourced by the window tests: needs the tools named in $needed_tools, makes a work directory
# $work that is removed on exit, starts Xvfb and exports its DISPLAY. The test sets $app to the
# program's pid so that it is killed on exit too. Exits 77 (skipped) when a tool is missing.

for tool in Xvfb xdotool ${needed_tools:-}; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill -KILL "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Ends the test as failed, with what the program said.
fail() {
    echo "FAIL: $*"
    cat "$work/out.txt" 2>/dev/null || true
    exit 1
}

# Until the condition holds, for at most $1 tenths of a second.
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3. It does not reset when
# its last client goes, so a test can start the program twice. Its size is $xvfb_screen (a test
# may set it), its density fixed, so that the panel's text has the same size everywhere.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -dpi 96 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Starts varnok in a window with drive A in $drive_a ($work/a unless the test sets it), logging the keys it reads to $log, waits
# for the window and focuses it; sets $app and $window.
start_varnok_window() {
    log="$work/keys.log"
    : >"$log"
    frames="$work/frames.log"
    : >"$frames"
    VARNOK_FRAME_LOG="$frames" VARNOK_KEY_LOG="$log" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$varnok" --drive "A=${drive_a:-$work/a}" --scale "${varnok_scale:-2}" \
        ${varnok_args:-} >"$work/out.txt" 2>&1 &
    app=$!
    window=""
    # This run's window: one of an earlier run may still be going away.
    find_window() { window=$(xdotool search --all --pid "$app" --name '^VARNOK' 2>/dev/null | head -n1); [ -n "$window" ]; }
    wait_for 150 find_window || { cat "$work/out.txt"; echo "no window appeared"; exit 1; }
    xdotool windowfocus --sync "$window"
}

# The number of keys the program has read.
keys_read() { wc -l <"$log"; }
# The number of frames the window drew whole.
whole_frames() { grep -c '^whole ' "$frames" || true; }
# Conditions for wait_for: at least N keys read; more than N frames drawn whole.
keys_read_at_least() { [ "$(keys_read)" -ge "$1" ]; }
whole_frames_above() { [ "$(whole_frames)" -gt "$1" ]; }

# Compares the window with the reviewed picture tests/golden/$1.png (its colours, as window_shot
# writes them; $shot is its path). The cursor blinks, so the window is looked at again for up to
# 20 s until it shows the reference. A missing reference writes $1-CANDIDATE.png for review, a
# differing window $1-ACTUAL.png; both fail. With VARNOK_UPDATE_REFERENCES=1 the window as it
# shows after a second becomes the reference (look at it before committing it).
expect_window_golden() {
    local name=$1 golden_dir reference
    golden_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../golden" && pwd)"
    reference="$golden_dir/$name.png"
    if [ "${VARNOK_UPDATE_REFERENCES:-0}" = 1 ]; then
        sleep 1
        xwd -id "$window" -silent >"$work/shot.xwd" && "$shot" "$work/shot.xwd" "$reference" ||
            fail "no picture of the window for $reference"
        echo "wrote $reference"
        return 0
    fi
    for ((try = 0; try < 200; try++)); do
        xwd -id "$window" -silent >"$work/shot.xwd" 2>/dev/null || { sleep 0.1; continue; }
        [ -f "$reference" ] || { sleep 1; xwd -id "$window" -silent >"$work/shot.xwd"; break; }
        if "$shot" "$work/shot.xwd" "$work/shot.png" "$reference" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    if [ -f "$reference" ]; then
        "$shot" "$work/shot.xwd" "$golden_dir/$name-ACTUAL.png" || true
        fail "the window differs from $reference: see $name-ACTUAL.png"
    fi
    "$shot" "$work/shot.xwd" "$golden_dir/$name-CANDIDATE.png" || true
    fail "no reference $reference: look at $name-CANDIDATE.png and rename it"
}

# The window at 0,0 in a size, drawn whole at it (there is no window manager to place it).
resize_window() {
    local before
    before=$(whole_frames)
    xdotool windowmove --sync "$window" 0 0 || xdotool windowmove "$window" 0 0
    xdotool windowsize --sync "$window" "$1" "$2" || xdotool windowsize "$window" "$1" "$2"
    wait_for 300 whole_frames_above "$before" || fail "the window was not drawn whole at $1x$2"
}

# The window pixel at the middle of screen pixel ($1, $2), from where the last frame put the
# screen: "x y".
window_point() {
    tail -n1 "$frames" | awk -v sx="$1" -v sy="$2" \
        '{ printf "%d %d\n", $3 + (sx + 0.5) * $5 / 320, $4 + (sy + 0.5) * $6 / 200 }'
}

# The middle of the panel's clickable thing whose label is $1, as the window logged it in
# $VARNOK_PANEL_LOG once it had shown the effect of every key read: "x y"; nothing while it is
# not shown or the panel has not caught up.
panel_target() {
    awk -v label="$1" -v keys="$(keys_read)" '/^targets / { found = ""; now = ($2 == keys); next }
        { rest = $0; sub(/^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+ /, "", rest) }
        now && rest == label { found = sprintf("%d %d", $1 + $3 / 2, $2 + $4 / 2) }
        END { if (found != "") print found }' "$VARNOK_PANEL_LOG"
}
has_panel_target() { [ -n "$(panel_target "$1")" ]; }

# Clicks the panel's thing labelled $1 once the panel shows it.
click_panel() {
    wait_for 300 has_panel_target "$1" || fail "the panel shows no '$1'"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(panel_target "$1") click 1
}

# Drive A in $drive_a ($work/a) with the shipped glyph files, for start_varnok_window.
prepare_drive_a() {
    "$varnok" --glyph-files "${drive_a:-$work/a}" >/dev/null
    mkdir -p "$work/data"
}

# Answers the start-up questions (drive A, no printer codes, a small drawing, set E) and waits
# until the program has read them.
answer_start_up() {
    for answer in A N S E; do
        xdotool type "$answer"
        xdotool key Return
    done
    wait_for 300 keys_read_at_least 8 || fail "the start-up answers were not read"
}
