#!/usr/bin/env bash
# Checks that the program installs like a desktop program: installs the build into a temporary
# prefix and checks the files, the installed programs and the desktop entry; then builds the
# Debian package, installs it with apt-get and runs the installed program with the build tree
# out of the way. Usage: tools/install-check.sh [BUILD-DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

# A drawing with text in it, printed fast, as the installed program's first job.
make_drive() {
    mkdir -p "$1"
    printf '51,24,51,13,76,192,3\r\n' > "$1/VNK-PRN.CDE"
    printf '"A" Enter "N" Enter "S" Enter "E" Enter "R" "1" F8 "f" Enter idle 30000\n' > "$2"
}

# Runs an installed varnok and its print preview on the job it printed.
check_programs() {
    local bin=$1 dir=$2
    local version
    version=$("$bin/varnok" --version)
    [[ $version == "varnok "* ]] || fail "varnok --version printed '$version'"
    make_drive "$dir/A" "$dir/print.keys"
    "$bin/varnok" --glyph-files "$dir/A" > /dev/null
    "$bin/varnok" --headless --keys "$dir/print.keys" --drive "A=$dir/A" \
        --printer "$dir/job.bin" --screenshot "$dir/screen.png"
    [ -s "$dir/job.bin" ] || fail "the installed varnok printed nothing"
    [ -s "$dir/screen.png" ] || fail "the installed varnok wrote no screenshot"
    "$bin/varnok-print-preview" "$dir/job.bin" "$dir/paper.png" > /dev/null
    [ -s "$dir/paper.png" ] || fail "the installed varnok-print-preview wrote no picture"
    check_documents "$bin" "$dir"
}

# cairo and CUPS are in the documents module, which the installed varnok finds and opens for a
# PDF or SVG, and which its start does not need.
check_documents() {
    local bin=$1 dir=$2
    ! ldd "$bin/varnok" | grep -E 'libcairo|libcups' ||
        fail "the installed varnok loads cairo or CUPS at start"
    "$bin/varnok" --headless --keys "$source_dir/docs/first-drawing.keys" --drive "A=$dir/A" > /dev/null
    "$bin/varnok" export --drive "A=$dir/A" A:ONE "$dir/one.pdf" > /dev/null ||
        fail "the installed varnok wrote no PDF"
    [ "$(head -c 5 "$dir/one.pdf")" = "%PDF-" ] || fail "the installed varnok's PDF is no PDF"
    "$bin/varnok" export --drive "A=$dir/A" A:ONE "$dir/one.svg" > /dev/null ||
        fail "the installed varnok wrote no SVG"
    grep -q '<svg' "$dir/one.svg" || fail "the installed varnok's SVG is no SVG"
}

# A first start on the default drive A puts printer codes for the preview's printer beside the
# glyph files, so F8 prints after N to the printer question; a code file there stays as it is.
check_first_start() {
    local bin=$1 home=$2
    mkdir -p "$home"
    printf '"A" Enter "N" Enter "S" Enter "E" Enter "R" "1" F8 "f" Enter\n' > "$home/print.keys"
    for run in first second; do
        (cd "$home" && XDG_DATA_HOME="$home/data" "$bin/varnok" --headless --keys print.keys \
            --printer "$home/$run.bin") || fail "the $run start on the default drive A failed"
        [ -s "$home/$run.bin" ] || fail "F8 printed nothing at the $run start after N"
        [ "$(cat "$home/data/varnok/A/VNK-PRN.CDE")" = $'51,24,51,13,76,192,3\r' ] ||
            fail "the printer code file of drive A does not hold the preview's codes"
        for file in VNK-CHR.DAE VNK-CHR.DAG; do
            [ -s "$home/data/varnok/A/$file" ] || fail "the first start put no $file on drive A"
        done
        touch -d '2001-01-01' "$home/data/varnok/A/VNK-PRN.CDE"
    done
    [ "$(stat -c %Y "$home/data/varnok/A/VNK-PRN.CDE")" = "$(date -d 2001-01-01 +%s)" ] ||
        fail "a later start wrote the printer code file again"
    "$bin/varnok-print-preview" "$home/first.bin" "$home/paper.png" 2> "$home/preview.err" > /dev/null
    [ ! -s "$home/preview.err" ] || fail "the preview does not know the codes: $(cat "$home/preview.err")"
}

# 1. Into a temporary prefix.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
expected=(bin/varnok bin/varnok-print-preview
          share/man/man1/varnok.1 share/man/man1/varnok-export.1
          share/man/man1/varnok-print-preview.1
          share/applications/varnok.desktop share/metainfo/org.varnok.varnok.metainfo.xml
          share/bash-completion/completions/varnok
          share/bash-completion/completions/varnok-print-preview
          share/doc/varnok/README.md share/doc/varnok/copyright share/doc/varnok/docs/USER-GUIDE.md
          share/doc/varnok/docs/FILES.md share/doc/varnok/docs/window.png
          share/doc/varnok/docs/first-drawing.keys)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/varnok.png")
done
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/varnok.png"
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "$icon is not $size x $size with transparency"
    # The first pixel's bytes are stored as they are whatever the row's filter, so its alpha can be
    # read off the inflated data: a corner of the rounded plate is clear.
    corner=$(python3 -c '
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
print(zlib.decompress(idat)[4])' "$icon")
    [ "$corner" = 0 ] || fail "$icon has an opaque corner (alpha $corner)"
done
desktop-file-validate "$prefix/share/applications/varnok.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/org.varnok.varnok.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the AppStream metainfo is not valid"; }
for page in varnok.1 varnok-export.1 varnok-print-preview.1; do
    # groff warns of any broken request; an empty render means a page that is not man format.
    out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page" 2>&1) ||
        fail "$page: $out"
    [ -z "$out" ] || fail "$page: $out"
done
# The pages read as written: file names as they are (no scdoc mark printed literally) and the
# installed guides where SEE ALSO says.
render() { LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rHY=0 -rLL=200n "$1"; }
for page in varnok.1 varnok-export.1 varnok-print-preview.1; do
    marks=$(render "$prefix/share/man/man1/$page" | grep -E '_[A-Za-z0-9]+_([^A-Za-z0-9_]|$)|\*[A-Za-z]' || true)
    [ -z "$marks" ] || fail "$page shows scdoc marks: $marks"
done
render "$prefix/share/man/man1/varnok.1" | grep -q 'DRIVE/VNK-ART4.FLS' ||
    fail "varnok(1) does not name the set file VNK-ART4.FLS"
render "$prefix/share/man/man1/varnok.1" | grep -qF "guides in $prefix/share/doc/varnok/." ||
    fail "varnok(1) SEE ALSO does not name $prefix/share/doc/varnok/"
# Every link of the installed README and guides names an installed file, and a link into a
# section (FILE#ANCHOR, or #ANCHOR in the same guide) names a heading that file has. Anchors are
# made as the usual Markdown renderers make them: lower case, signs dropped, each blank a hyphen;
# lines of fenced code are no headings.
anchors_of() {
    awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ /, ""); print }' "$1" |
        tr 'A-Z' 'a-z' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}
for doc in "$prefix/share/doc/varnok/README.md" "$prefix"/share/doc/varnok/docs/*.md; do
    for link in $(grep -oE '\]\([^) ]+\)' "$doc" | sed -E 's/^\]\((.*)\)$/\1/' | grep -v '://'); do
        file=${link%%#*}
        target=$(dirname "$doc")/$file
        [ -n "$file" ] || target=$doc
        [ -e "$target" ] || fail "${doc#"$prefix"/} links to $file, which is not installed"
        [[ $link == *"#"* ]] || continue
        anchors_of "$target" | grep -qxF "${link#*#}" ||
            fail "${doc#"$prefix"/} links to $link, but ${target#"$prefix"/} has no such heading"
    done
done
# Bash completes as bash-completion would at the end of the words given, in the folder $here, with
# an lpstat that knows the queues alpha and beta.
here=$work/completion
mkdir -p "$here/stub"
touch "$here/cups-job.bin"
printf '#!/bin/sh\n[ "$1" = -e ] && printf "alpha\\nbeta\\n"\n' > "$here/stub/lpstat"
chmod +x "$here/stub/lpstat"
complete_words() {
    (cd "$here" && PATH="$here/stub:$prefix/bin:$PATH" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        function=$(complete -p "$1" | sed -E "s/.* -F ([^ ]+) .*/\1/")
        "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/$1" "$@") |
        LC_ALL=C sort | tr '\n' ' '
}
expect_completion() {
    local want=$1; shift
    got=$(complete_words "$@")
    [ "$got" = "$want" ] || fail "completing '$*' offers '$got', not '$want'"
}
expect_completion 'export ' varnok ex
expect_completion '--scale --set --single-file ' varnok export --s
expect_completion '--scale --screenshot --state-dir ' varnok --s
expect_completion 'cyan green grey ' varnok --palette ''
expect_completion 'E G ' varnok export --set ''
expect_completion '--dpi --help --page --paper-width ' varnok-print-preview --
# A printer: the scheduler, its queues or a file; after "cups:" readline wants the queue alone.
expect_completion 'cups cups-job.bin cups:alpha cups:beta ' varnok --printer cu
expect_completion 'alpha beta ' varnok --printer cups:
expect_completion 'beta ' varnok --printer cups:b
mkdir -p "$work/prefix-run"
check_programs "$prefix/bin" "$work/prefix-run"
check_first_start "$prefix/bin" "$work/prefix-first"
echo "install-check: cmake --install puts ${#expected[@]} files in place and the programs run"

# 2. The Debian package, installed by apt-get where this user may install packages.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi; }
if ! as_root true 2> /dev/null; then
    echo "install-check: cannot install packages as $(id -un); the package check is skipped"
    exit 0
fi
(cd "$build" && rm -f varnok_*.deb && cpack -G DEB > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/varnok_*.deb)
# Debian's checker, as strict as it gets: no error and no warning. What it says is shown.
# It exits 1 for an error it finds and 2 when it cannot check; as root it warns of that on stderr.
lintian --pedantic -I -E "$deb" > "$work/lintian.log" 2> "$work/lintian.err" ||
    { cat "$work/lintian.log" "$work/lintian.err"; fail "lintian failed or found errors"; }
cat "$work/lintian.log"
! grep -qE '^[EW]: ' "$work/lintian.log" || fail "lintian finds errors or warnings in the package"
contents=$(dpkg-deb -c "$deb")
for file in usr/share/man/man1/varnok.1.gz usr/share/doc/varnok/changelog.gz \
            usr/share/doc/varnok/copyright usr/share/doc/varnok/docs/USER-GUIDE.md.gz; do
    [[ $contents == *"./$file"* ]] || fail "the package has no $file"
done
for guide in ARCHITECTURE BENCHMARKS; do
    [[ $contents != *"docs/$guide.md"* ]] || fail "the user's package holds the developer guide $guide"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng libcairo2 libcups2 fonts-dejavu-core; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
cp "$deb" "$work/"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$work/$(basename "$deb")" \
    > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
# The build tree is moved away while the installed program runs, so nothing of it is used.
mv "$build" "$build.away"
restore() { mv "$build.away" "$build"; as_root apt-get remove -y varnok > /dev/null 2>&1 || true; rm -rf "$work"; }
trap restore EXIT
mkdir -p "$work/package-run"
(cd "$work/package-run" && HOME="$work/package-run" check_programs /usr/bin "$work/package-run")
(cd "$work/package-run" && HOME="$work/package-run" check_first_start /usr/bin "$work/package-first")
MANWIDTH=200 man varnok 2> /dev/null | grep -qF 'guides in /usr/share/doc/varnok/.' ||
    fail "the package's varnok(1) does not name /usr/share/doc/varnok/"
[ -f /usr/share/applications/varnok.desktop ] || fail "the package has no desktop entry"
man -w varnok > /dev/null || fail "man finds no page for varnok"
echo "install-check: the package installs with apt-get and runs without the build tree"
