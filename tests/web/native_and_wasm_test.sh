#!/usr/bin/env bash
# The same runs natively and through the node build must leave the same bytes: the screenshot,
# every file of the drives (drawings, glyph files), the print stream and the export pictures.
# Usage: native_and_wasm_test.sh PATH-TO-VARNOK PATH-TO-VARNOK-WASM DOCS-DIR
set -euo pipefail

native=$(realpath "${1:?usage: native_and_wasm_test.sh VARNOK VARNOK-WASM DOCS-DIR}")
wasm=$(realpath "${2:?usage}")
docs=$(realpath "${3:?usage}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run_both NAME SETUP EXPECTED COMMAND...: runs the command with each program in a fresh
# directory of its own ($home: drives under data/varnok/, the recovery file under state/). SETUP
# is a shell function that fills the directory first; "@" in the arguments stands for that
# directory. EXPECTED is a file the run must write (relative to the directory).
run_both() {
    local name=$1 setup=$2 expected=$3
    shift 3
    for side in native wasm; do
        local home=$work/$name/$side program=$native
        [ "$side" = wasm ] && program=$wasm
        mkdir -p "$home/data/varnok/A" "$home/state" "$home/out"
        "$setup" "$home"
        local arguments=()
        for argument in "$@"; do
            arguments+=("${argument//@/.}")
        done
        (cd "$home" && XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
            "$program" "${arguments[@]}" >"$home/stdout" 2>"$home/stderr" </dev/null) ||
            echo "exit $?" >>"$home/stdout"
    done
    # The recovery file stores the time it was written; everything else must be equal.
    if ! diff -r --exclude=state "$work/$name/native" "$work/$name/wasm" >"$work/$name.diff"; then
        echo "FAIL $name: the native and the wasm runs differ:"
        cat "$work/$name.diff"
        failures=$((failures + 1))
    elif [ ! -s "$work/$name/native/$expected" ] || grep -q '^exit' "$work/$name/native/stdout"
    then
        echo "FAIL $name: the run failed or did not write $expected:"
        cat "$work/$name/native/stdout" "$work/$name/native/stderr"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

nothing() { :; }
glyphs() { "$native" --glyph-files "$1/data/varnok/A" >/dev/null; }
printer_codes() {
    glyphs "$1"
    printf '51,24,51,13,76,192,3\r\n' >"$1/data/varnok/A/VNK-PRN.CDE"
}

run_both glyph-files nothing out/glyphs/VNK-CHR.DAE --glyph-files @/out/glyphs
run_both drawing glyphs data/varnok/A/VNK-ART.LED --headless \
    --keys "$docs/export-example.keys" --screenshot @/out/screen.png
run_both own-glyphs glyphs data/varnok/A/VNK-CHRU.DAE --headless \
    --keys "$docs/install-example.keys" --screenshot @/out/screen.png

# A drawing to print and export: the one the first script saves.
led_drawing() {
    glyphs "$1"
    "$native" --headless --keys "$docs/export-example.keys" --drive "A=$1/data/varnok/A" \
        >/dev/null 2>&1
}
print_led() {
    printer_codes "$1"
    led_drawing "$1"
    printf '"A" Enter "N" Enter "S" Enter "E" Enter F3 "led" Enter F8 "f" Enter wait\n' \
        >"$1/print.keys"
    printf '"A" Enter "N" Enter "S" Enter "E" Enter F3 "led" Enter F8 "c" Enter "2" Enter "p" Enter wait\n' \
        >"$1/corrected.keys"
}
run_both print-fast print_led out/fast.bin --headless --keys @/print.keys --printer @/out/fast.bin
run_both print-corrected print_led out/corr.bin --headless --keys @/corrected.keys \
    --printer @/out/corr.bin
run_both export led_drawing out/led.png export --scale 2 --paper A:LED @/out/led.png
run_both export-whole led_drawing out/whole.png export --whole A:LED @/out/whole.png

[ "$failures" -eq 0 ]
