#!/usr/bin/env bash
# Builds the release binary and checks its installation and Debian package, builds the web page
# and the node build (tools/build-web.sh), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the fuzz targets briefly, then runs every
# test on the sanitizer build (last, so its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
bash tools/install-check.sh build

# The browser page and the node build; their tests run with the others below.
bash tools/build-web.sh

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNOK_SANITIZE=ON -DVARNOK_BENCH=OFF \
    -DVARNOK_WEB_BUILD="$PWD/build-web"
cmake --build build-asan -j "$jobs"

if [ -x tools/fuzz.sh ]; then
    tools/fuzz.sh
fi

cd build-asan
ctest --output-on-failure -j "$jobs"
