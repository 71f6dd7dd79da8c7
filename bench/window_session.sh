# Sourced by the window benchmarks: starts $varnok at $scale under a virtual X display of its
# own, answers the start-up questions with real keys (xdotool) and waits until the editor runs.
# $session_args, if set, are more options for the program. Sets $app, $window and $work (removed
# on exit); the program logs the keys it reads to
# $work/keys.log and the frames it draws to $work/frames.log. `counter` reads what the program
# has spent: CPU nanoseconds, or with BENCH_INSTRUCTIONS=1 (the program then runs under
# callgrind) instructions counted from the first reading on, which a loaded machine does not
# change; $unit says which. With BENCH_KEEP=DIR the work directory (the logs, callgrind's dumps)
# is copied to DIR on exit.
unit=ns
launch=()
if [ "${BENCH_INSTRUCTIONS:-0}" = 1 ]; then
    command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
    unit=instructions
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${BENCH_KEEP:-}" ] && cp -r "$work" "$BENCH_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

wait_for() { # tenths of a second, then the condition
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Room for the largest window: 320 x 200 pixels at the scale.
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_virtual_display "$((320 * scale + 200))x$((200 * scale + 200))x24"

mkdir -p "$work/data"
if [ "$unit" = instructions ]; then
    launch=(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out")
fi
: >"$work/keys.log"
: >"$work/frames.log"
VARNOK_KEY_LOG="$work/keys.log" VARNOK_FRAME_LOG="$work/frames.log" XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state" "${launch[@]}" "$varnok" --scale "$scale" ${session_args:-} \
    >"$work/out.txt" 2>&1 &
app=$!
window=""
find_window() { window=$(xdotool search --name '^VARNOK' 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for 150 find_window || { cat "$work/out.txt" >&2; exit 1; }
xdotool windowfocus --sync "$window"
for answer in a n s e; do # drive A, no new printer codes, small drawing, glyph set E
    xdotool key "$answer" Return
    sleep 0.3
done
# The editor names its drawing in the title once it runs.
wait_for 100 sh -c "xdotool getwindowname $window | grep -q ' - '" ||
    { echo "the editor did not start" >&2; cat "$work/out.txt" >&2; exit 1; }
sleep 2

# Nanoseconds on a CPU, summed over the threads (the first field of each thread's schedstat).
cpu_ns() { cat /proc/"$app"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }

# Instructions since the first call, which turns callgrind's counting on; each later call dumps
# what was counted since the one before (callgrind.out.1, .2, ...) and adds it to the total.
instructions() {
    local total=$work/instructions.total dumps dump
    if [ ! -f "$total" ]; then
        callgrind_control -i on "$app" >/dev/null 2>&1
        echo 0 | tee "$total"
        return
    fi
    dumps=$(find "$work" -maxdepth 1 -name 'callgrind.out.*' | wc -l)
    dump="$work/callgrind.out.$((dumps + 1))"
    callgrind_control -d "$app" >/dev/null 2>&1
    wait_for 300 grep -q '^totals:' "$dump" 2>/dev/null || { echo "callgrind wrote no $dump" >&2; exit 1; }
    awk -v before="$(cat "$total")" '/^totals:/ { printf "%d\n", before + $2 }' "$dump" | tee "$total.new"
    mv "$total.new" "$total"
}

counter() { if [ "$unit" = ns ]; then cpu_ns; else instructions; fi; }
keys_read() { wc -l <"$work/keys.log"; }
frames_drawn() { wc -l <"$work/frames.log"; }
