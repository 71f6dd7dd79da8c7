#!/usr/bin/env bash
# What a key costs in a window, from the key to the screen: starts varnok under a virtual X
# display at a scale, lets it idle a few seconds to know its idle rate, then presses KEYS keys
# (Right and Left in turn, 20 ms apart, so each is shown before the next; $BENCH_KEYS names
# others, `BENCH_KEYS="a Left"` types a character and steps back over it) and waits until the
# editor has read them all. Prints the CPU time of all its threads for the keys, less the idle
# rate over the same span, per key, and how many frames the window drew for them (with
# BENCH_INSTRUCTIONS=1, instructions counted by callgrind in place of CPU time; with
# BENCH_PERF=FILE, perf records the program's keys into FILE).
# Usage: bench/window_keys.sh PATH-TO-VARNOK [SCALE (3)] [KEYS (400)]
set -euo pipefail

varnok=${1:?usage: window_keys.sh PATH-TO-VARNOK [SCALE] [KEYS]}
scale=${2:-3}
keys=${3:-400}
source "$(dirname "$0")/window_session.sh"

now_ns() { date +%s%N; }
idle_start=$(counter)
idle_from=$(now_ns)
sleep 5
idle_spent=$(($(counter) - idle_start))
idle_span=$(($(now_ns) - idle_from))

read_before=$(keys_read)
frames_before=$(frames_drawn)
spent_before=$(counter)
from=$(now_ns)
presses=()
for ((k = 0; k < keys; k += 2)); do
    presses+=(${BENCH_KEYS:-Right Left})
done
[ -n "${BENCH_PERF:-}" ] && { perf record -q -g -p "$app" -o "$BENCH_PERF" 2>/dev/null & perf=$!; }
xdotool key --delay 20 "${presses[@]:0:keys}"
all_read() { [ "$(keys_read)" -ge $((read_before + keys)) ]; }
wait_for 600 all_read || { echo "the editor read $(($(keys_read) - read_before)) of $keys keys" >&2; exit 1; }
sleep 0.5 # the last key's frame
[ -n "${BENCH_PERF:-}" ] && { kill -INT "$perf"; wait "$perf" || true; }
spent_after=$(counter)
span=$(($(now_ns) - from))
awk -v spent=$((spent_after - spent_before)) -v idle="$idle_spent" -v idle_span="$idle_span" \
    -v span="$span" -v keys="$keys" -v frames=$(($(frames_drawn) - frames_before)) \
    -v scale="$scale" -v unit="$unit" 'BEGIN { work = (spent - idle * span / idle_span) / keys
        if (unit == "ns") printf "scale %d: %.1f us CPU a key", scale, work / 1e3
        else printf "scale %d: %.0f instructions a key", scale, work
        printf " (%d keys, %d frames)\n", keys, frames }'
