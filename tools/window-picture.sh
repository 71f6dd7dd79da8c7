#!/usr/bin/env bash
# Makes the README's picture of the window with its panel, docs/window.png. The small circuit
# of docs/export-example.keys is drawn headless on a drive of its own; a window on a virtual
# display of a fixed size then loads it with F3, the palette's selection on the resistor and
# the pointer resting on the drawn resistor, so the panel tells what is under it. The picture is
# taken once the window stands still but for the blink, in the blink phase that shows the cursor
# (the brighter one), so the same build makes the same picture every time.
#
#   tools/window-picture.sh [BUILD-DIR [OUT.png]]    (default: build and docs/window.png)
#
# Needs Xvfb, xdotool, xwd and python3 (tools/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$root/docs/window.png}")
cd "$root"
varnok=$build/src/program/varnok
display_size=1280x800x24
scale=2
# The screen pixel the pointer rests on: the middle of the resistor's cell, column 12, row 6.
pointer_x=100
pointer_y=52

[ -x "$varnok" ] || { echo "window-picture: no $varnok: build first" >&2; exit 1; }

# The window tests' display: a work directory, a virtual display of the size and density they
# use, and the window started and focused as they start it.
needed_tools="xwd python3"
xvfb_screen=$display_size
varnok_scale=$scale
source "$root/tests/window/virtual_display.sh"
drive_a=$work/a

# The window dumps of xwd read in Python's standard library: where the emulated screen lies in
# the window, and the dump written as an RGB PNG.
cat > "$work/shots.py" << 'EOF'
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    at, idat, palette = 8, b'', b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour != 3:
                sys.exit('the screenshot is not an 8-bit indexed PNG')
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        kind, line = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            left = line[x - 1] if x else 0
            up, corner = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, rows, palette

def read_xwd(path):
    data = open(path, 'rb').read()
    words = struct.unpack('>25I', data[:100])
    if words[1] != 7 or words[11] != 32:
        sys.exit(path + ': not a 32-bit X window dump of version 7')
    width, height, lsb_first, per_line = words[4], words[5], words[7] == 0, words[12]
    start = words[0] + 12 * words[19]
    def byte_of(mask):
        shift = (mask & -mask).bit_length() - 1
        return shift // 8 if lsb_first else 3 - shift // 8
    offsets = [byte_of(mask) for mask in words[14:17]]
    rows = []
    for y in range(height):
        pixels = data[start + y * per_line:start + y * per_line + 4 * width]
        row = bytearray(3 * width)
        for c in range(3):
            row[c::3] = pixels[offsets[c]::4]
        rows.append(bytes(row))
    return width, rows

def locate(screen_png, dump, scale):
    # The screen row with the most ink, scaled, is found in the window's rows.
    width, rows, palette = read_png(screen_png)
    number = max(range(len(rows)), key=lambda y: sum(1 for v in rows[y] if v))
    wanted = b''.join(palette[3 * v:3 * v + 3] * scale for v in rows[number])
    for y, row in enumerate(read_xwd(dump)[1]):
        at = row.find(wanted)
        while at >= 0 and at % 3:
            at = row.find(wanted, at + 1)
        if at >= 0:
            print(at // 3, y - number * scale)
            return
    sys.exit('the screen is nowhere in the window')

def brightest(out, dumps):
    shots = [read_xwd(dump) for dump in dumps]
    width, rows = max(shots, key=lambda shot: sum(sum(row) for row in shot[1]))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', width, len(rows), 8, 2, 0, 0, 0)
    pixels = zlib.compress(b''.join(b'\0' + row for row in rows), 9)
    with open(out, 'wb') as file:
        file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', pixels) +
                   chunk(b'IEND', b''))

if sys.argv[1] == 'locate':
    locate(sys.argv[2], sys.argv[3], int(sys.argv[4]))
else:
    brightest(sys.argv[2], sys.argv[3:])
EOF

# The drive: the shipped glyph files and the drawing LED. The headless runs keep their recovery
# file apart, so the window offers no session of theirs.
"$varnok" --glyph-files "$work/a" > /dev/null
"$varnok" --headless --keys docs/export-example.keys --drive "A=$work/a" --state-dir "$work/scripted" \
    2> "$work/out.txt" || fail "docs/export-example.keys did not run"
answers=('"A"' Enter '"N"' Enter '"S"' Enter '"E"' Enter F3 '"led"' Enter
         PgDn PgDn PgDn PgDn PgDn PgDn PgDn)
echo "${answers[*]}" > "$work/load.keys"
# The same screen headless, to find where the window shows it.
"$varnok" --headless --keys "$work/load.keys" --drive "A=$work/a" --state-dir "$work/scripted" \
    --screenshot "$work/screen.png" 2> "$work/out.txt" || fail "the drawing did not load headless"

start_varnok_window

# The keys of load.keys, pressed; the program has read them all when the log has as many lines.
for answer in A N S E; do
    xdotool type "$answer"
    xdotool key Return
done
xdotool key F3
xdotool type led
xdotool key Return
for _ in 1 2 3 4 5 6 7; do xdotool key Next; done
wait_for 300 keys_read_at_least 20 || fail "the window read $(keys_read) keys of 20"
loaded() { xdotool getwindowname "$window" | grep -q '"led"'; }
wait_for 300 loaded || fail "the drawing did not load: title '$(xdotool getwindowname "$window")'"

# The pointer off the window while the screen is looked for, so no hover shows on it.
xdotool mousemove "${display_size%%x*}" 0
xwd -id "$window" -silent > "$work/where.xwd"
read -r left top < <(python3 "$work/shots.py" locate "$work/screen.png" "$work/where.xwd" "$scale") ||
    fail "the screen was not found in the window"
xdotool mousemove --window "$window" $((left + scale * pointer_x + scale / 2)) \
    $((top + scale * pointer_y + scale / 2))

# Still: over the last 20 dumps (two seconds) at most two pictures, the cursor's blink phases,
# each seen in both halves; a change that has not settled shows in one half only.
settled() {
    local first second
    first=$(printf '%s\n' "${sums[@]:count-20:10}" | sort -u)
    second=$(printf '%s\n' "${sums[@]:count-10:10}" | sort -u)
    [ "$first" = "$second" ] && [ "$(wc -l <<< "$first")" -le 2 ]
}
sums=()
count=0
while :; do
    xwd -id "$window" -silent > "$work/shot-$count.xwd"
    sums+=("$(md5sum < "$work/shot-$count.xwd" | cut -c1-32)")
    count=$((count + 1))
    if [ "$count" -ge 20 ] && settled; then break; fi
    [ "$count" -lt 300 ] || fail "the window did not stand still in 30 seconds"
    sleep 0.1
done
# One dump of each of the last pictures.
declare -A seen=()
candidates=()
for ((i = count - 10; i < count; i++)); do
    [ -n "${seen[${sums[i]}]:-}" ] && continue
    seen[${sums[i]}]=1
    candidates+=("$work/shot-$i.xwd")
done
python3 "$work/shots.py" brightest "$out" "${candidates[@]}"
echo "window-picture: wrote $out ($(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'))"
# Ended here rather than by the display's clean-up, so that the shell does not report the kill.
kill -KILL "$app" 2> /dev/null || true
wait "$app" 2> /dev/null || true
app=""
