#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while (VARNOK_FUZZ_SECONDS,
# 8 by default) from its seed corpus in fuzz/corpus. A crash or a failed check stops the script
# with the fuzzer's report; the input that caused it is kept in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VARNOK_FUZZ_SECONDS:-8}
targets=(memory_image text_records key_script print_preview file_names loaded_files editor_keys
    typed_inputs pointer_actions vector_pictures print_jobs)

mkdir -p build-fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVARNOK_FUZZ=ON -DVARNOK_TESTS=OFF -DVARNOK_BENCH=OFF > build-fuzz/configure.log 2>&1 ||
    { cat build-fuzz/configure.log; exit 1; }
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" > build-fuzz/build.log 2>&1 ||
    { tail -50 build-fuzz/build.log; exit 1; }

for name in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    log="build-fuzz/fuzz_$name.log"
    if ! "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/crash-$name-" "$corpus" "fuzz/corpus/$name" > "$log" 2>&1; then
        tail -60 "$log"
        echo "fuzz: $name failed"
        exit 1
    fi
    echo "fuzz: $name ran ${seconds}s: $(grep -a -Eo 'Done [0-9]+ runs' "$log" || echo 'done')"
done
