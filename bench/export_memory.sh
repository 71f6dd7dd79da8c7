#!/usr/bin/env bash
# Time and peak memory of `varnok export --whole` of a full large drawing (130 x 80 cells, every
# one holding a glyph, in a file that holds the whole drawing), at each scale given.
# Usage: bench/export_memory.sh PATH-TO-VARNOK [SCALE...] (default: 1 4 8)
set -euo pipefail

varnok=${1:?usage: export_memory.sh PATH-TO-VARNOK [SCALE...]}
shift
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(1 4 8)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Header: mark 0xFD, segment 0, offset 0, length 21,222 (0x52E6); then 10,611 cells of glyph 65.
{
    printf '\375\000\000\000\000\346\122'
    head -c 21222 < <(yes A | tr '\n' '\000')
} >"$work/VNK-ART.BIG"
for scale in "${scales[@]}"; do
    /usr/bin/time -f '%M %e' -o "$work/time.txt" \
        "$varnok" export --whole --scale "$scale" "$work/VNK-ART.BIG" "$work/big.png" >/dev/null
    read -r kilobytes seconds <"$work/time.txt"
    echo "scale $scale: $(head -c 24 "$work/big.png" | od -An -tu1 -j16 -N8 | awk '{print $1*16777216+$2*65536+$3*256+$4 " x " $5*16777216+$6*65536+$7*256+$8}') pixels, peak RSS $((kilobytes / 1024)) MB, $seconds s"
done
