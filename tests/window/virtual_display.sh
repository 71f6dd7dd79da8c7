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

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Starts varnok in a window with drive A in $work/a, logging the keys it reads to $log, waits
# for the window and focuses it; sets $app and $window.
start_varnok_window() {
    log="$work/keys.log"
    : >"$log"
    VARNOK_KEY_LOG="$log" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$varnok" --drive "A=$work/a" --scale 2 \
        >"$work/out.txt" 2>&1 &
    app=$!
    window=""
    find_window() { window=$(xdotool search --name '^VARNOK' 2>/dev/null | head -n1); [ -n "$window" ]; }
    wait_for 150 find_window || { cat "$work/out.txt"; echo "no window appeared"; exit 1; }
    xdotool windowfocus --sync "$window"
}
