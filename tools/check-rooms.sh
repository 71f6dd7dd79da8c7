#!/usr/bin/env bash
# Checks the room rules of docs/ARCHITECTURE.md: what each directory of src/ may include, and
# that SDL appears only in the window front end and the browser's APIs only in the page. Prints
# every include that breaks a rule.
set -euo pipefail
cd "$(dirname "$0")/.."

# room: the rooms its files may include (its own first).
rules=(
    "platform: platform"
    "core: core platform"
    "view: view core platform"
    "startup: startup view core platform"
    "storage: storage view core platform"
    "print: print view core platform"
    "bitmap: bitmap view core platform"
    "export: export view core platform"
    "editor: editor bitmap print storage export view core platform"
    "print_preview: print_preview"
    "pages: pages print_preview platform"
    "app: app startup editor bitmap print storage export pages print_preview view core platform"
)

status=0
known=()
for rule in "${rules[@]}"; do
    room=${rule%%:*}
    allowed=$(echo ${rule#*:} | tr ' ' '|')
    known+=("$room")
    if grep -rnE '#include "' "src/$room" | grep -vE "#include \"($allowed)/"; then
        echo "rooms: src/$room may include only: ${rule#*: }"
        status=1
    fi
done

for dir in src/*/; do
    room=$(basename "$dir")
    if [[ ! " ${known[*]} " == *" $room "* ]]; then
        echo "rooms: src/$room has no rule in tools/check-rooms.sh and docs/ARCHITECTURE.md"
        status=1
    fi
done

if grep -rlE '#include <SDL' src | grep -v '^src/app/sdl/'; then
    echo "rooms: SDL is included outside src/app/sdl/"
    status=1
fi
if grep -rlE '#include <emscripten' src | grep -v '^src/app/web/'; then
    echo "rooms: the browser's APIs are included outside src/app/web/"
    status=1
fi
exit $status
