#!/usr/bin/env bash
# The room check on a small copy of the tree: the real tree's table passes a clean copy, and each
# planted fault is reported (a forbidden include, one into a sub-room, a directory without a row,
# SDL outside its host, a system header in the emulated machine).
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools" "$work/tree/docs"
    cp "$source_root/tools/check-rooms.sh" "$work/tree/tools/"
    cp "$source_root/docs/ARCHITECTURE.md" "$work/tree/docs/"
    for room in machine core engine print_targets print_targets/cups hosts/sdl; do
        mkdir -p "$work/tree/src/$room"
    done
    echo '#include "machine/screen.hpp"' >"$work/tree/src/core/state.hpp"
    echo '#include "print_targets/cups/cups_spooler.hpp"' >"$work/tree/src/print_targets/target.cpp"
    echo '#include <SDL.h>' >"$work/tree/src/hosts/sdl/window.cpp"
    echo '#include <vector>' >"$work/tree/src/machine/screen.hpp"
}

# Runs the check on the copy; $1 is what its output must hold, or "clean".
expect() {
    local wanted=$1 out status=0
    out=$(bash "$work/tree/tools/check-rooms.sh" 2>&1) || status=$?
    if [ "$wanted" = clean ]; then
        [ $status -eq 0 ] || { echo "a clean tree failed: $out"; exit 1; }
    elif [ $status -eq 0 ] || [[ "$out" != *"$wanted"* ]]; then
        echo "expected a failure saying '$wanted', got status $status: $out"
        exit 1
    fi
}

fresh_copy
expect clean

echo '#include "editor/edit_loop.hpp"' >>"$work/tree/src/engine/front_end.cpp"
expect "src/engine/ may include only"

fresh_copy
echo '#include "print_targets/printer_target.hpp"' >"$work/tree/src/print_targets/cups/queue.cpp"
expect "src/print_targets/cups/ may include only"

fresh_copy
mkdir -p "$work/tree/src/gadgets" && echo '' >"$work/tree/src/gadgets/gadget.cpp"
expect "src/gadgets/ has no row"

fresh_copy
echo '#include <SDL.h>' >"$work/tree/src/engine/pixels.cpp"
expect "SDL is included outside"

fresh_copy
echo '#include <filesystem>' >>"$work/tree/src/machine/screen.hpp"
expect "the emulated machine includes"
echo "check-rooms: all cases as expected"
