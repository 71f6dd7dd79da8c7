#!/usr/bin/env bash
# cairo and CUPS come with the documents module, which varnok opens only for a PDF, an SVG or a
# CUPS queue: its start needs neither; the module is found where the package installs it
# (relative to the program) and beside the program (as in the build tree); without it the PNG
# export still works, and a PDF, an SVG or a CUPS queue fails saying the module is missing,
# writing nothing.
# Usage: documents_module_test.sh VARNOK MODULE MODULE-DIR-FROM-BIN DOCS-DIR
set -euo pipefail
varnok=${1:?usage: documents_module_test.sh VARNOK MODULE MODULE-DIR-FROM-BIN DOCS-DIR}
module=${2:?} from_bin=${3:?} docs=${4:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "documents_module_test: $*" >&2; exit 1; }
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"

! ldd "$varnok" | grep -E 'libcairo|libcups' || fail "varnok loads cairo or CUPS at start"
for library in libcairo libcups; do
    ldd "$module" | grep -q "$library" || fail "the module does not hold $library"
done

# Drawing ONE of the README, on drive A.
mkdir -p "$work/A"
printf '51,24,51,13,76,192,3\r\n' > "$work/A/VNK-PRN.CDE"
"$varnok" --glyph-files "$work/A" > /dev/null
"$varnok" --headless --keys "$docs/first-drawing.keys" --drive "A=$work/A" > /dev/null
[ -s "$work/A/VNK-ART.ONE" ] || fail "the README's script saved no drawing"

# A program in bin/ of a prefix, and the module where it is looked for (none, beside, installed).
place_program() { # place of the module: none, beside or installed
    rm -rf "$work/prefix"
    mkdir -p "$work/prefix/bin"
    cp "$varnok" "$work/prefix/bin/varnok"
    case $1 in
    beside) cp "$module" "$work/prefix/bin/" ;;
    installed) mkdir -p "$work/prefix/bin/$from_bin" && cp "$module" "$work/prefix/bin/$from_bin/" ;;
    esac
}
export_to() { "$work/prefix/bin/varnok" export --drive "A=$work/A" A:ONE "$work/out/$1"; }

for place in beside installed; do
    place_program "$place"
    rm -rf "$work/out" && mkdir -p "$work/out"
    export_to one.pdf > /dev/null || fail "no PDF with the module $place the program"
    [ "$(head -c 5 "$work/out/one.pdf")" = "%PDF-" ] || fail "the PDF ($place) is no PDF"
    export_to one.svg > /dev/null || fail "no SVG with the module $place the program"
    grep -q '<svg' "$work/out/one.svg" || fail "the SVG ($place) is no SVG"
done

place_program none
rm -rf "$work/out" && mkdir -p "$work/out"
export_to one.png > /dev/null || fail "no PNG without the module"
[ -s "$work/out/one.png" ] || fail "the PNG without the module is empty"
for document in one.pdf one.svg; do
    if export_to "$document" > /dev/null 2> "$work/export.err"; then
        fail "$document without the module was reported written"
    fi
    grep -qF 'varnok-documents.so is not installed' "$work/export.err" ||
        fail "$document without the module: $(cat "$work/export.err")"
    [ ! -e "$work/out/$document" ] || fail "$document without the module left a file"
done

# F8 to a CUPS queue: the printer is not ready, and says why; the program ends as it does then.
printf '"A" Enter "N" Enter "S" Enter "E" Enter "R" "1" F8 "f" Enter\n' > "$work/print.keys"
code=0
timeout 120 "$work/prefix/bin/varnok" --headless --keys "$work/print.keys" --drive "A=$work/A" \
    --printer cups:office > /dev/null 2> "$work/print.err" < /dev/null || code=$?
[ "$code" -ne 124 ] || fail "F8 to a CUPS queue without the module hung"
grep -qF 'CUPS queue "office": the module varnok-documents.so is not installed' "$work/print.err" &&
    grep -qF '(24)' "$work/print.err" ||
    fail "F8 to a CUPS queue without the module: $(cat "$work/print.err")"
echo "documents_module_test: the start needs no cairo or CUPS; the module is found in both places"
