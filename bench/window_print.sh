#!/usr/bin/env bash
# A fast print of a small drawing in a window: plays a key script in varnok's window under a
# virtual X display, once with F8 and once without, and prints the difference of the medians of
# the runs' wall times: the time the printing took with the window showing it.
# Usage: bench/window_print.sh PATH-TO-VARNOK [RUNS (5)]
set -euo pipefail

varnok=${1:?usage: window_print.sh PATH-TO-VARNOK [RUNS]}
runs=${2:-5}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display 1280x1024x24

mkdir -p "$work/data/varnok/A"
printf '51,24,51,13,76,192,3\r\n' >"$work/data/varnok/A/VNK-PRN.CDE"
answers='"A" Enter "N" Enter "S" Enter "E" Enter'
echo "$answers" >"$work/plain.txt"
# One poll for each of the 98 x 80 cells printed, then the script is used up.
echo "$answers F8 \"f\" Enter idle 7840" >"$work/print.txt"

median_ms() { # script: the median wall time of the runs in milliseconds
    for ((r = 0; r < runs; r++)); do
        local start end
        start=$(date +%s%N)
        XDG_DATA_HOME="$work/data" timeout 60 "$varnok" --scale 3 --printer /dev/null \
            --keys "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000000))
    done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
plain=$(median_ms "$work/plain.txt")
printing=$(median_ms "$work/print.txt")
echo "fast print in the window: $((printing - plain)) ms (runs: $printing ms with, $plain ms without)"
