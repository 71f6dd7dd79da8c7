// One pass of the edit loop, the full editor screen, the overview and the help pages, headless.

#include <benchmark/benchmark.h>

#include "bench_editor.hpp"
#include "editor/area_operations.hpp"
#include "editor/function_keys.hpp"
#include "editor/help_screen.hpp"
#include "editor/overview.hpp"

namespace varnok {
namespace {

using bench::Editor;

void idlePass(benchmark::State& state) {
    Editor editor{""};
    for (auto _ : state) {
        benchmark::DoNotOptimize(topOfEditLoop(editor.ctx));
    }
}
BENCHMARK(idlePass);

// A pass that moves the cursor to the right: markers, blink, restore and the key table.
void cursorKeyPass(benchmark::State& state) {
    Editor editor{key::right.text()};
    for (auto _ : state) {
        editor.ctx.state.cursorColumn = 10;
        benchmark::DoNotOptimize(topOfEditLoop(editor.ctx));
    }
}
BENCHMARK(cursorKeyPass);

void fullEditorScreen(benchmark::State& state) {
    Editor editor{""};
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawEditorScreen(editor.ctx));
    }
}
BENCHMARK(fullEditorScreen);

// Ctrl-Z: the overview of a whole drawing of 98 columns, up to the Ctrl-Z that closes it.
void overview(benchmark::State& state) {
    Editor editor{key::ctrlZ.text()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(showOverview(editor.ctx));
    }
}
BENCHMARK(overview);

// F1: both help pages on the text screen, each left by a key, and back to the graphics mode.
void helpPages(benchmark::State& state) {
    Editor editor{"x"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(showHelpScreen(editor.ctx));
    }
}
BENCHMARK(helpPages);

} // namespace
} // namespace varnok
