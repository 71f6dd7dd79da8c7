#!/usr/bin/env bash
# Two release builds side by side on the figures a change must not make worse: the idle editor
# and a key to the screen in a window, a key's pass and the full editor screen, and a long key
# script's peak memory and time from a file and through a pipe. Where a figure is CPU work it is
# given twice: in instructions counted by callgrind, which a loaded machine does not change, and
# in time. The rounds of the two builds alternate, so a
# change of load meets both; each figure is the median of its rounds.
# Usage: bench/compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS (3)]
# Needs valgrind, and Xvfb and xdotool for the window (without them the idle figure is left out).
set -euo pipefail

rounds=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program of a build directory: src/program/varnok, or src/app/varnok in older trees.
program_of() {
    local dir=$1
    for candidate in "$dir/src/program/varnok" "$dir/src/app/varnok"; do
        [ -x "$candidate" ] && { echo "$candidate"; return 0; }
    done
    echo "no varnok in $dir" >&2
    return 1
}

base=$(cd "${1:?usage: compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS]}" && pwd)
new=$(cd "${2:?usage: compare.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROUNDS]}" && pwd)
for dir in "$base" "$new"; do
    program_of "$dir" >/dev/null
    [ -x "$dir/bench/varnok_bench" ] || { echo "no bench/varnok_bench in $dir" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

spread() { sort -g | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%.4g..%.4g", low, high }'; }

# Prints one row: the figure's name, both medians, the change in per cent, and the range of the
# rounds of each build, which shows the noise.
row() {
    local name=$1 unit=$2 a b
    a=$(median <"$work/$name.base")
    b=$(median <"$work/$name.new")
    awk -v n="$name" -v u="$unit" -v a="$a" -v b="$b" -v ra="$(spread <"$work/$name.base")" \
        -v rb="$(spread <"$work/$name.new")" 'BEGIN {
        change = a != 0 ? sprintf("%+.1f %%", (b - a) * 100 / a) : "-"
        printf "%-20s %10.4g %10.4g %8s  %-24s %s\n", n, a, b, change, ra " / " rb, u }'
}

# Instructions per call of CALLEE from the benchmark function BENCH (the body of its loop), from
# a callgrind profile whose names are not compressed.
per_call() {
    awk -v bench="::$2(" -v callee="varnok::$3(" '
        /^fn=/ { inbench = index($0, bench) > 0; incall = 0; next }
        /^cfn=/ { incall = inbench && index($0, callee) > 0; next }
        /^calls=/ { take = incall; if (take) { split($1, c, "="); calls += c[2] } next }
        take { cost += $2; take = 0 }
        END { if (calls > 0) printf "%.1f\n", cost / calls; else print "nan" }' "$1"
}

# The editor's benchmarks: which function each one's loop calls.
benches=(idlePass:topOfEditLoop cursorKeyPass:topOfEditLoop fullEditorScreen:drawEditorScreen)
filter="^($(printf '%s|' "${benches[@]%%:*}" | sed 's/|$//'))\$"

instructions() { # build-dir label
    local bench_binary=$1/bench/varnok_bench label=$2 profile=$work/profile.$2
    valgrind --tool=callgrind --compress-strings=no --compress-pos=no \
        --callgrind-out-file="$profile" "$bench_binary" --benchmark_filter="$filter" \
        --benchmark_min_time=0.05 >/dev/null 2>&1
    for pair in "${benches[@]}"; do
        per_call "$profile" "${pair%%:*}" "${pair#*:}" >>"$work/${pair%%:*}-Ir.$label"
    done
}

bench_times() { # build-dir label: the median CPU time of three repetitions of each, in ns
    "$1/bench/varnok_bench" --benchmark_filter="$filter" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, -v dir="$work" -v label="$2" '$1 ~ /_median"?$/ {
            name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
            print $4 >>(dir "/" name "-ns." label) }'
}

script_run() { # program label source: peak RSS in MB and seconds of a million-key script
    local line
    line=$(bash "$here/script_memory.sh" "$1" 1000000 "$3")
    echo "$line" | sed -E 's/.*peak RSS ([0-9]+) MB.*/\1/' >>"$work/script-$3-MB.$2"
    echo "$line" | sed -E 's/.*MB, ([0-9.]+) s.*/\1/' >>"$work/script-$3-s.$2"
}

script_instructions() { # program label: the whole headless run of a million keys from a file
    local keys=$work/keys.txt
    if [ ! -f "$keys" ]; then
        {
            echo '"A" Enter "N" Enter "S" Enter "E" Enter'
            awk 'BEGIN { for (i = 0; i < 100000; i++) print "Right Left Right Left Right Left Right Left Right Left" }'
        } >"$keys"
    fi
    rm -rf "$work/data"
    XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" valgrind --tool=callgrind \
        --callgrind-out-file="$work/script.cg" "$1" --headless --keys "$keys" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$work/script.cg" >>"$work/script-file-Ir.$2"
}

window=yes
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || window=no

for ((round = 1; round <= rounds; round++)); do
    for label in base new; do
        dir=$base
        [ "$label" = new ] && dir=$new
        program=$(program_of "$dir")
        echo "round $round of $rounds: $label" >&2
        if [ "$window" = yes ]; then
            bash "$here/idle_cpu.sh" "$program" 3 20 |
                sed -E 's/.*: ([0-9.]+) % of a core.*/\1/' >>"$work/idle-window-cpu.$label"
            bash "$here/window_keys.sh" "$program" 3 400 |
                sed -E 's/.*: (-?[0-9.]+) us CPU a key.*/\1/' >>"$work/window-key-cpu.$label"
        fi
        bench_times "$dir" "$label"
        script_run "$program" "$label" file
        script_run "$program" "$label" pipe
        if [ "$round" = 1 ]; then # instruction counts do not change between rounds
            instructions "$dir" "$label"
            script_instructions "$program" "$label"
            if [ "$window" = yes ]; then
                BENCH_INSTRUCTIONS=1 bash "$here/idle_cpu.sh" "$program" 3 20 |
                    sed -E 's/.*: ([0-9]+) instructions.*/\1/' >>"$work/idle-window-Ir.$label"
                BENCH_INSTRUCTIONS=1 bash "$here/window_keys.sh" "$program" 3 400 |
                    sed -E 's/.*: (-?[0-9]+) instructions a key.*/\1/' >>"$work/window-key-Ir.$label"
            fi
        fi
    done
done

printf '%-20s %10s %10s %8s  %-24s %s\n' figure base new change "rounds: base / new" unit
if [ "$window" = yes ]; then
    row idle-window-Ir "instructions in 20 s idle, window at scale 3"
    row idle-window-cpu "% of a core idle, window at scale 3, 20 s"
    row window-key-Ir "instructions a key to the screen, window at scale 3, less idle"
    row window-key-cpu "us CPU a key to the screen, window at scale 3, less idle"
fi
for pair in "${benches[@]}"; do
    row "${pair%%:*}-Ir" "instructions a call of ${pair#*:}"
done
for pair in "${benches[@]}"; do
    row "${pair%%:*}-ns" "ns CPU an iteration, median of 3 (noisy on a loaded machine)"
done
row script-file-Ir "instructions, headless run of 1,000,000 keys from a file"
for source in file pipe; do
    row "script-$source-MB" "MB peak RSS, 1,000,000 keys from a $source"
    row "script-$source-s" "s, 1,000,000 keys from a $source (wall)"
done
