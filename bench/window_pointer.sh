#!/usr/bin/env bash
# What a pointer motion costs in a window: starts varnok under a virtual X display at a scale
# (as window_keys.sh does), reads the idle rates of the program and of the X server over five
# seconds, then sweeps the pointer SWEEPS times across the window's middle, every 8 pixels, with
# no button held. Prints the CPU time of the program's threads and of the X server per motion,
# less their idle rates over the same span. More options for the program in $session_args
# (`--no-panel`); with BENCH_PERF=FILE, perf records the program's sweeps into FILE.
# Usage: bench/window_pointer.sh PATH-TO-VARNOK [SCALE (3)] [SWEEPS (100)]
set -euo pipefail

varnok=${1:?usage: window_pointer.sh PATH-TO-VARNOK [SCALE] [SWEEPS]}
scale=${2:-3}
sweeps=${3:-100}
[ "${BENCH_INSTRUCTIONS:-0}" = 1 ] && { echo "window_pointer.sh counts CPU time only" >&2; exit 1; }
source "$(dirname "$0")/window_session.sh"

now_ns() { date +%s%N; }
server_ns() { cat /proc/"$xvfb"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }

eval "$(xdotool getwindowgeometry --shell "$window")"
read -r screen_width _ < <(xdotool getdisplaygeometry)
# One sweep: every 8 pixels from the left edge to the right, along the window's middle row
# (where the window is wider than the display, the part on it).
moves=()
for ((x = X < 0 ? 0 : X; x < X + WIDTH && x < screen_width; x += 8)); do
    moves+=(mousemove "$x" $((Y + HEIGHT / 2)))
done
per_sweep=$((${#moves[@]} / 3))
xdotool mousemove 0 0 # start off the picture
sleep 0.5

idle_app=$(cpu_ns)
idle_server=$(server_ns)
idle_from=$(now_ns)
sleep 5
idle_app=$(($(cpu_ns) - idle_app))
idle_server=$(($(server_ns) - idle_server))
idle_span=$(($(now_ns) - idle_from))

app_before=$(cpu_ns)
server_before=$(server_ns)
from=$(now_ns)
[ -n "${BENCH_PERF:-}" ] && { perf record -q -g -p "$app" -o "$BENCH_PERF" 2>/dev/null & perf=$!; }
for ((s = 0; s < sweeps; s++)); do
    xdotool "${moves[@]}"
done
sleep 0.5 # the last motion's work
[ -n "${BENCH_PERF:-}" ] && { kill -INT "$perf"; wait "$perf" || true; }
app_spent=$(($(cpu_ns) - app_before))
server_spent=$(($(server_ns) - server_before))
span=$(($(now_ns) - from))
awk -v app="$app_spent" -v server="$server_spent" -v idle_app="$idle_app" \
    -v idle_server="$idle_server" -v idle_span="$idle_span" -v span="$span" \
    -v events=$((sweeps * per_sweep)) -v scale="$scale" 'BEGIN {
        a = (app - idle_app * span / idle_span) / events
        s = (server - idle_server * span / idle_span) / events
        printf "scale %d: %.1f us program, %.1f us X server a motion (%d motions)\n",
            scale, a / 1e3, s / 1e3, events }'
