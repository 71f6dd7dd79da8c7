// One pass of the edit loop and the full editor screen, headless.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "core/context.hpp"
#include "editor/edit_loop.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

// Keys that never run out: the same key, or none, at every poll.
class RepeatingKeyboard : public Keyboard {
  public:
    explicit RepeatingKeyboard(std::string keyIn) : key(std::move(keyIn)) {}
    Key readKey(Poll) override { return {key}; }
    std::string key;
};

class QuietHost : public Host {
  public:
    void messagePause() override {}
    void showDrawingName(const std::string&) override {}
    void editorStarted() override {}
};

struct Editor {
    explicit Editor(std::string key)
        : keyboard(std::move(key)), ctx(keyboard, host, DriveMap{}, PrinterTarget{"unused"}) {
        ctx.state.drawingColumns = 98;
        for (int g = 1; g < glyphCount; ++g) {
            for (int w = 0; w < 8; ++w) {
                ctx.state.glyphTable.word(g, w) = static_cast<std::uint16_t>(g * 8 + w);
            }
        }
        for (int r = 1; r <= 80; ++r) {
            for (int c = 1; c <= 98; ++c) {
                ctx.state.drawingStore.cell(r, c, 0) = static_cast<Int>(128 + (r * c) % 300);
            }
        }
        setGraphicsMode(ctx.screen);
        drawEditorScreen(ctx);
        editLoop(ctx);
    }
    RepeatingKeyboard keyboard;
    QuietHost host;
    Context ctx;
};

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

} // namespace
} // namespace varnok
