#!/usr/bin/env bash
# Exec to the first frame of the window: under a virtual X display of its own, starts each
# varnok given RUNS times, in turn, at scale 3 with a fresh data drive, and prints for each the
# median, least and most milliseconds from the fork to the first frame with a pixel other than
# black (bench/first_frame.py). More options for the programs in $session_args (`--no-panel`).
# $reference_command, where set, is one more program measured in the same turns, its command
# line as given (no --scale, no session_args): another kind of program to compare with, such as
# an emulator started idling at its prompt.
# Usage: bench/window_first_frame.sh RUNS PATH-TO-VARNOK [PATH-TO-VARNOK...]
set -euo pipefail

runs=${1:?usage: window_first_frame.sh RUNS PATH-TO-VARNOK [PATH-TO-VARNOK...]}
shift
[ $# -gt 0 ] || { echo "usage: window_first_frame.sh RUNS PATH-TO-VARNOK..." >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/virtual_display.sh"
start_virtual_display 1400x900x24
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
commands=()
for varnok in "$@"; do
    commands+=("$varnok --scale 3 ${session_args:-}")
done
if [ -n "${reference_command:-}" ]; then
    commands+=("$reference_command")
fi
python3 "$(dirname "$0")/first_frame.py" "$runs" "${commands[@]}"
