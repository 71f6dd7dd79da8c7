// Reading a key script of a million keys: parsed whole into memory, and read from a file as a
// run reads it, played from the events its check kept or parsed again (bench/script_memory.sh
// measures the memory of such a run).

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

// A script file as a run reads it: opened, checked whole (keeping its events, up to `keep`
// bytes of them), then every event read once, keeping none. Read into one event filled in place,
// as the keyboard of a run reads them, or as copies.
void readScriptFile(benchmark::State& state, std::size_t keep, bool inPlace) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "varnok-bench-keys.txt";
    std::ofstream(path, std::ios::binary) << millionKeyScript();
    for (auto _ : state) {
        std::unique_ptr<ScriptEvents> script = openKeyScript(path, keep);
        long events = 0;
        ScriptEvent event;
        while (inPlace ? script->nextInto(event) : script->next().has_value()) {
            ++events;
        }
        benchmark::DoNotOptimize(events);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * scriptKeys);
}

// Played from the events the check kept.
void streamMillionKeys(benchmark::State& state) {
    readScriptFile(state, keptScriptBytes, false);
}
BENCHMARK(streamMillionKeys)->Unit(benchmark::kMillisecond);

void playMillionKeysInPlace(benchmark::State& state) {
    readScriptFile(state, keptScriptBytes, true);
}
BENCHMARK(playMillionKeysInPlace)->Unit(benchmark::kMillisecond);

// Nothing kept, as a script longer than the kept events is read after them: the file is parsed
// again as it plays.
void playMillionKeysParsedTwice(benchmark::State& state) {
    readScriptFile(state, 0, true);
}
BENCHMARK(playMillionKeysParsedTwice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok
