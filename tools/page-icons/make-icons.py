#!/usr/bin/env python3
"""Draws the page's app icons (src/hosts/web/page/icon-192.png and icon-512.png): a resistor
between two wires, cyan on black, on a 16 x 16 grid scaled up without smoothing.
Usage: python3 tools/page-icons/make-icons.py [OUTPUT-DIR]"""
import os
import struct
import sys
import zlib

ART = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "......XXXX......",
    "......X..X......",
    "XXXXXXX..XXXXXXX",
    "XXXXXXX..XXXXXXX",
    "......X..X......",
    "......XXXX......",
    "................",
    "................",
    "................",
    "................",
    "................",
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def icon(size):
    cell = size // len(ART)
    rows = []
    for y in range(size):
        row = bytearray([0])  # no filter
        for x in range(size):
            on = ART[y // cell][x // cell] == "X"
            row += bytes((0, 0xAA, 0xAA) if on else (0, 0, 0))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "src/hosts/web/page"
    for size in (192, 512):
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as file:
            file.write(icon(size))


if __name__ == "__main__":
    main()
