#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-dev
          libgtest-dev libgmock-dev libbenchmark-dev valgrind
          libsdl2-dev libimgui-dev fonts-dejavu-core libx11-dev libpng-dev zlib1g-dev libcli11-dev libcairo2-dev libcups2-dev
          poppler-utils librsvg2-bin cups cups-client
          xvfb xauth xdotool x11-apps
          scdoc desktop-file-utils appstream lintian file groff-base man-db bash-completion
          emscripten binaryen python3 dpkg-dev chromium)
# The browser tests drive Chromium with an npm package; a node from elsewhere brings its own npm.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
run apt-get update
run env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
