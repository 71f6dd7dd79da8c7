// The pixel editor entered and left, and full circles of radius 100 with each speed divisor,
// headless (where the pacing of a window is not applied). The counter "pass" is the time per
// pass of the arc: one point drawn and one keyboard poll.

#include <benchmark/benchmark.h>

#include "bench_editor.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/shape_common.hpp"
#include "program/wait_duties.hpp"

namespace varnok {
namespace {

using bench::Editor;

// Ctrl-B: the box placed, the cell captured, the cross-hair drawn; then Esc, which keeps the
// window for restore and hands the cell back to the edit loop.
void enterAndLeaveBitmapMode(benchmark::State& state) {
    Editor editor{key::escape.text()};
    for (auto _ : state) {
        editor.ctx.state.cursorColumn = 10;
        editor.ctx.state.cursorRow = 10;
        Next next = bitmapModeStart(editor.ctx);
        next = next.step(editor.ctx);
        benchmark::DoNotOptimize(next.step(editor.ctx));
    }
}
BENCHMARK(enterAndLeaveBitmapMode);

// Counts the arc's polls, which find no key.
class CountingKeyboard : public Keyboard {
  public:
    Key readKey(KeyPoll) override {
        ++polls;
        return {};
    }
    long long polls = 0;
};

void fullCircle(benchmark::State& state, int divisor) {
    Editor editor{""};
    CountingKeyboard keyboard;
    Context ctx{keyboard, editor.host, DriveMap{}, PrinterTarget{"unused"}};
    installWaitDuties(ctx);
    ctx.state.glyphTable = editor.ctx.state.glyphTable;
    ctx.screen = editor.ctx.screen;
    BitmapModeState& b = ctx.state.bitmap;
    for (auto _ : state) {
        b.referenceX = 146; // the centre pixel (150, 100)
        b.referenceY = 97;
        b.pixelCursorX = 246;
        b.pixelCursorY = 97;
        benchmark::DoNotOptimize(drawArc(ctx, divisor));
    }
    state.counters["pass"] =
        benchmark::Counter(static_cast<double>(keyboard.polls),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void fullCircleFast(benchmark::State& state) {
    fullCircle(state, 20);
}
void fullCircleSlow(benchmark::State& state) {
    fullCircle(state, 2);
}
BENCHMARK(fullCircleFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullCircleSlow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace varnok
