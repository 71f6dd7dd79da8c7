// Reading a key script of a million keys: parsed whole into memory, and streamed from a file as
// a run reads it (bench/script_memory.sh measures the memory of such a run).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/key_script.hpp"

namespace varnok {
namespace {

constexpr long scriptKeys = 1'000'000;

// Named keys, characters and a quoted text, ten keys a line.
std::string millionKeyScript() {
    std::string text;
    for (long line = 0; line < scriptKeys / 10; ++line) {
        text += "Right a Ctrl+M \"xyz\" Alt+W Enter F1 Num5\n";
    }
    return text;
}

void parseMillionKeys(benchmark::State& state) {
    const std::string text = millionKeyScript();
    for (auto _ : state) {
        auto events = parseKeyScript(text);
        benchmark::DoNotOptimize(events.data());
    }
    state.SetItemsProcessed(state.iterations() * scriptKeys);
}
BENCHMARK(parseMillionKeys)->Unit(benchmark::kMillisecond);

// What a run does with a script file: opens and checks it whole, then reads every event once
// as it plays, keeping none.
void streamMillionKeys(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "varnok-bench-keys.txt";
    std::ofstream(path, std::ios::binary) << millionKeyScript();
    for (auto _ : state) {
        std::unique_ptr<ScriptEvents> script = openKeyScript(path);
        long events = 0;
        while (script->next()) {
            ++events;
        }
        benchmark::DoNotOptimize(events);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * scriptKeys);
}
BENCHMARK(streamMillionKeys)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok
