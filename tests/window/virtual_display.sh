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
# its last client goes, so a test can start the program twice.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Starts varnok in a window with drive A in $work/a, logging the keys it reads to $log, waits
# for the window and focuses it; sets $app and $window.
start_varnok_window() {
    log="$work/keys.log"
    : >"$log"
    frames="$work/frames.log"
    : >"$frames"
    VARNOK_FRAME_LOG="$frames" VARNOK_KEY_LOG="$log" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$varnok" --drive "A=$work/a" --scale "${varnok_scale:-2}" \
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

# Compares the window with the reviewed picture tests/golden/$1.png (colour numbers, as
# window_shot writes them; $shot is its path). The cursor blinks, so the window is looked at
# again for up to 20 s until it shows the reference. A missing reference writes
# $1-CANDIDATE.png for review, a differing window $1-ACTUAL.png; both fail.
expect_window_golden() {
    local name=$1 golden_dir reference
    golden_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../golden" && pwd)"
    reference="$golden_dir/$name.png"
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

# Drive A in $work/a with the shipped glyph files, for start_varnok_window.
prepare_drive_a() {
    "$varnok" --glyph-files "$work/a" >/dev/null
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
