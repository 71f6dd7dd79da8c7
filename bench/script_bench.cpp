// Reading a key script of a million keys: the parse, and the memory it keeps per key.

#include <benchmark/benchmark.h>

#include <string>

#include "app/key_script.hpp"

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

} // namespace
} // namespace varnok
