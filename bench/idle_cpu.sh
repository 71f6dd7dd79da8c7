#!/usr/bin/env bash
# The idle editor's CPU use in a window: starts varnok under a virtual X display at a scale,
# answers the start-up questions with real keys, lets the editor settle, then reads the CPU time
# of all its threads over a span of seconds and prints it as a share of one core (with
# BENCH_INSTRUCTIONS=1, the instructions it ran in that span, counted by callgrind).
# Usage: bench/idle_cpu.sh PATH-TO-VARNOK [SCALE (3)] [SECONDS (20)]
set -euo pipefail

varnok=${1:?usage: idle_cpu.sh PATH-TO-VARNOK [SCALE] [SECONDS]}
scale=${2:-3}
seconds=${3:-20}
source "$(dirname "$0")/window_session.sh"

before=$(counter)
sleep "$seconds"
after=$(counter)
if [ "$unit" = instructions ]; then
    echo "scale $scale: $((after - before)) instructions in $seconds s"
    exit 0
fi
awk -v ns=$((after - before)) -v s="$seconds" -v scale="$scale" \
    'BEGIN { printf "scale %d: %.3f %% of a core (%.1f ms CPU in %d s)\n", scale, ns / (s * 1e7), ns / 1e6, s }'
