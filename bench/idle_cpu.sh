#!/usr/bin/env bash
# The idle editor's CPU use in a window: starts varnok under a virtual X display at a scale,
# answers the start-up questions with real keys, lets the editor settle, then reads the CPU time
# of all its threads over a span of seconds and prints it as a share of one core (with
# BENCH_INSTRUCTIONS=1, the instructions it ran in that span, counted by callgrind). With
# --no-panel the window shows the picture alone, so the panel's share is the difference.
# Usage: bench/idle_cpu.sh PATH-TO-VARNOK [SCALE (3)] [SECONDS (20)] [--no-panel]
set -euo pipefail

varnok=${1:?usage: idle_cpu.sh PATH-TO-VARNOK [SCALE] [SECONDS] [--no-panel]}
scale=${2:-3}
seconds=${3:-20}
session_args=${4:-}
panel=$([ "$session_args" = --no-panel ] && echo "without the panel" || echo "with the panel")
source "$(dirname "$0")/window_session.sh"

before=$(counter)
sleep "$seconds"
after=$(counter)
if [ "$unit" = instructions ]; then
    echo "scale $scale, $panel: $((after - before)) instructions in $seconds s"
    exit 0
fi
awk -v ns=$((after - before)) -v s="$seconds" -v scale="$scale" -v panel="$panel" \
    'BEGIN { printf "scale %d, %s: %.3f %% of a core (%.1f ms CPU in %d s)\n", scale, panel, ns / (s * 1e7), ns / 1e6, s }'
