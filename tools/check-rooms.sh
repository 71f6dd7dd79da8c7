#!/usr/bin/env bash
# Checks the room rules of docs/ARCHITECTURE.md, read from its table: what each directory of src/
# may include, that every directory with sources has a row, that SDL and Dear ImGui appear only
# in the window's host and the browser's APIs only in the page's, and that the emulated machine
# includes nothing of files or the system. Prints every include that breaks a rule.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import pathlib, re, sys

table = {}
in_table = False
for line in pathlib.Path("docs/ARCHITECTURE.md").read_text().splitlines():
    if line.startswith("| room | may include |"):
        in_table = True
        continue
    if in_table and not line.startswith("|"):
        break
    if not in_table or line.startswith("|---"):
        continue
    rooms_cell, allowed_cell = [cell.strip() for cell in line.strip("|").split("|")]
    rooms = [r.rstrip("/") for r in re.findall(r"`([^`]+)`", rooms_cell)]
    allowed = [r.rstrip("/") for r in re.findall(r"`([^`]+)`", allowed_cell)]
    for room in rooms:
        table[room] = {"*"} if "everything" in allowed_cell else set(allowed) | (
            {room} if "itself" in allowed_cell else set())
if not table:
    sys.exit("rooms: no table of rooms in docs/ARCHITECTURE.md")

def room_of(path):
    """The longest room of the table that holds the path (a directory under src/)."""
    best = None
    for room in table:
        if path == room or path.startswith(room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best

status = 0
include = re.compile(r'#include "([^"]+)"')
# The emulated machine is plain values and rules: files, streams and the system are the services'.
system_header = re.compile(r"#include <(filesystem|fstream|iostream|cstdio|stdio\.h|unistd\.h|"
                           r"fcntl\.h|sys/[^>]+|spawn\.h|signal\.h|csignal|dirent\.h|poll\.h)>")
sources = sorted(p for p in pathlib.Path("src").rglob("*") if p.suffix in (".cpp", ".hpp"))
for source in sources:
    directory = source.parent.relative_to("src").as_posix()
    if directory not in table:
        print(f"rooms: src/{directory}/ has no row in docs/ARCHITECTURE.md ({source})")
        status = 1
        continue
    allowed = table[directory]
    for number, text in enumerate(source.read_text().splitlines(), 1):
        match = include.search(text)
        if not match or "*" in allowed:
            continue
        target = room_of(pathlib.PurePosixPath(match.group(1)).parent.as_posix())
        if target not in allowed:
            print(f"{source}:{number}: {text.strip()}")
            print(f"rooms: src/{directory}/ may include only: {', '.join(sorted(allowed))}")
            status = 1
    body = source.read_text()
    if directory == "machine" and (found := system_header.search(body)):
        print(f"rooms: the emulated machine includes {found.group(0)}: {source}")
        status = 1
    if re.search(r"#include <SDL", body) and directory != "hosts/sdl":
        print(f"rooms: SDL is included outside src/hosts/sdl/: {source}")
        status = 1
    if re.search(r"#include <imgui", body) and directory != "hosts/sdl":
        print(f"rooms: Dear ImGui is included outside src/hosts/sdl/: {source}")
        status = 1
    if re.search(r"#include <emscripten", body) and directory != "hosts/web":
        print(f"rooms: the browser's APIs are included outside src/hosts/web/: {source}")
        status = 1
sys.exit(status)
PYTHON
