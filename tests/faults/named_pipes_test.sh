#!/usr/bin/env bash
# Named pipes where the program expects files, natively and through the node build: a pipe named
# as a drawing (to export or to load with F3) is refused as not a regular file and a pipe as the
# printer file with nobody reading is a printer that is not ready, both at once and with the same
# words; a key script from a pipe is still read as it comes. Every run gets 60 seconds: one
# that waits on a pipe is killed and fails.
# Usage: named_pipes_test.sh PATH-TO-VARNOK PATH-TO-VARNOK-WASM
set -euo pipefail
native=$(realpath "${1:?usage: named_pipes_test.sh VARNOK VARNOK-WASM}")
wasm=$(realpath "${2:?usage: named_pipes_test.sh VARNOK VARNOK-WASM}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
start='"A" Enter "N" Enter "S" Enter "E" Enter'

# run_both NAME SAID COMMAND...: the command with each program, in a directory of its own whose
# drive A holds the pipe VNK-ART.PIP and printer codes; "@" in the arguments stands for that
# directory. Standard error must hold SAID, and be the same for both.
run_both() {
    local name=$1 said=$2
    shift 2
    for side in native wasm; do
        local home=$work/$name/$side program=$native
        [ "$side" = wasm ] && program=$wasm
        mkdir -p "$home/data/varnok/A" "$home/state"
        mkfifo "$home/data/varnok/A/VNK-ART.PIP" "$home/printer.fifo"
        printf '51,24,51,13,76,192,3\r\n' >"$home/data/varnok/A/VNK-PRN.CDE"
        local arguments=()
        for argument in "$@"; do
            arguments+=("${argument//@/$home}")
        done
        local code=0
        (cd "$home" && XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
            timeout 60 "$program" "${arguments[@]}" >/dev/null 2>"$home/stderr" </dev/null) ||
            code=$?
        echo "$code" >"$home/exit"
        sed "s|$home|HOME|g" "$home/stderr" >"$home/said"
    done
    local native_side=$work/$name/native wasm_side=$work/$name/wasm
    if [ "$(cat "$native_side/exit")" = 124 ] || [ "$(cat "$wasm_side/exit")" = 124 ]; then
        echo "FAIL $name: a run waited on the pipe (native $(cat "$native_side/exit"), wasm" \
            "$(cat "$wasm_side/exit"))"
        failures=$((failures + 1))
    elif ! grep -qF "$said" "$native_side/said"; then
        echo "FAIL $name: standard error does not say \"$said\": $(cat "$native_side/said")"
        failures=$((failures + 1))
    elif ! cmp -s "$native_side/said" "$wasm_side/said" ||
        ! cmp -s "$native_side/exit" "$wasm_side/exit"; then
        echo "FAIL $name: the native and the wasm runs differ:"
        diff "$native_side/said" "$wasm_side/said" || true
        echo "exit codes: $(cat "$native_side/exit") and $(cat "$wasm_side/exit")"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(head -n 1 "$native_side/said")"
    fi
}

echo "$start F3 \"PIP\" Enter" >"$work/load.keys"
echo "$start F8 \"f\" Enter" >"$work/print.keys"
run_both export "VNK-ART.PIP: not a regular file (54)" export A:PIP @/picture.png
run_both load "VNK-ART.PIP on drive A" --headless --keys "$work/load.keys"
run_both printer "printer \"HOME/printer.fifo\": no such device or address (24)" \
    --headless --keys "$work/print.keys" --printer @/printer.fifo

# A key script from a pipe is waited for, as it should be: it comes a moment later.
for side in native wasm; do
    program=$native
    [ "$side" = wasm ] && program=$wasm
    home=$work/keys/$side
    mkdir -p "$home/data/varnok/A" "$home/state"
    mkfifo "$home/keys.fifo"
    (echo "$start \"x\"" >"$home/keys.fifo") &
    writer=$!
    code=0
    XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" timeout 60 "$program" --headless \
        --keys "$home/keys.fifo" --screenshot "$home/screen.png" >/dev/null 2>"$home/stderr" ||
        code=$?
    wait "$writer" || true
    echo "$code" >"$home/exit"
done
if [ ! -s "$work/keys/native/screen.png" ] ||
    ! cmp -s "$work/keys/native/screen.png" "$work/keys/wasm/screen.png" ||
    ! cmp -s "$work/keys/native/exit" "$work/keys/wasm/exit"; then
    echo "FAIL keys from a pipe: the runs differ or wrote no screenshot:"
    cat "$work/keys/native/stderr" "$work/keys/wasm/stderr"
    failures=$((failures + 1))
else
    echo "ok   keys from a pipe"
fi

[ "$failures" -eq 0 ]
