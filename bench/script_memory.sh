#!/usr/bin/env bash
# Peak memory of a headless run of a long key script: answers the start-up questions, then
# moves the cursor right and left for KEYS keys, and prints the run's peak resident set. With
# pipe, the script comes through a pipe (/dev/stdin), as it is made, instead of from a file.
# The run's CPU time (user and system) follows its wall time: it moves less with the machine's load.
# Usage: bench/script_memory.sh PATH-TO-VARNOK [KEYS (1000000)] [file|pipe]
set -euo pipefail

varnok=${1:?usage: script_memory.sh PATH-TO-VARNOK [KEYS]}
keys=${2:-1000000}
source=${3:-file}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script() {
    echo '"A" Enter "N" Enter "S" Enter "E" Enter'
    awk -v n="$((keys / 10))" 'BEGIN { for (i = 0; i < n; i++) print "Right Left Right Left Right Left Right Left Right Left" }'
}
if [ "$source" = pipe ]; then
    script | XDG_DATA_HOME="$work/data" /usr/bin/time -f '%M %e %U %S' -o "$work/time.txt" \
        "$varnok" --headless --keys /dev/stdin
else
    script >"$work/keys.txt"
    XDG_DATA_HOME="$work/data" /usr/bin/time -f '%M %e %U %S' -o "$work/time.txt" \
        "$varnok" --headless --keys "$work/keys.txt"
fi
read -r kilobytes seconds user system <"$work/time.txt"
cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
echo "$keys keys from a $source: peak RSS $((kilobytes / 1024)) MB, $seconds s, CPU $cpu s"
