// The pixel editor's area tools over the whole window, headless.

#include <benchmark/benchmark.h>

#include "bitmap/area_tools.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "core/context.hpp"
#include "program/wait_duties.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

// Each poll is answered at once with a default Key, so a tool that looks at the keyboard never
// waits here.
class NoKeys : public Keyboard {
  public:
    Key readKey(KeyPoll) override { return {}; }
};

class QuietHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    bool showsTitle() const override { return false; } // as headless
};

// The main state with the box on window cell (c, r) and the mark on (mc, mr).
struct Scene {
    Scene() : ctx(keyboard, host, DriveMap{}, PrinterTarget{"unused"}) {
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        // Gives each glyph of the lower half its own pattern: glyph 1 gets the words 9 to 16,
        // glyph 2 the words 17 to 24.
        for (int g = 1; g < glyphsPerHalf; ++g) {
            for (int w = 0; w < 8; ++w) {
                ctx.state.glyphTable.setWord(g, w, static_cast<std::uint16_t>(g * 8 + w + 1));
            }
        }
        setGraphicsMode(ctx.screen);
    }
    // Zeroes the glyphs from glyphsPerHalf up, so that each timed pass can start from the same
    // empty upper half.
    void clearUserGlyphs() {
        for (int g = glyphsPerHalf; g < glyphCount; ++g) {
            for (int w = 0; w < 8; ++w) {
                ctx.state.glyphTable.setWord(g, w, 0);
            }
        }
    }
    // Every window cell shows glyph first + i for its index i, or the same glyph when step is 0.
    void drawCells(int first, int step) {
        // The index runs on from row to row: with first 200 and step 1, row 2 begins with glyph
        // 200 + windowColumns.
        int i = 0;
        for (int r = 1; r <= windowRows; ++r) {
            for (int c = 1; c <= windowColumns; ++c) {
                drawCell(ctx, c, r, static_cast<Int>(first + step * i++));
            }
        }
    }
    // The box is kept twice, in cells and in pixels, and the two must agree: column 23 gives a
    // pixelCursorX of 184. Position first, then capture, then the cursor, as on entering the pixel
    // editor.
    void place(int markColumn, int markRow, int column, int row) {
        EditorState& s = ctx.state;
        s.mark.column = static_cast<Int>(markColumn);
        s.mark.row = static_cast<Int>(markRow);
        setWindowCell(s, markColumn, markRow, 129);
        s.bitmap.pixelCursorX = static_cast<Int>(8 * column);
        s.bitmap.pixelCursorY = static_cast<Int>(8 * row);
        s.cursorColumn = static_cast<Int>(column);
        s.cursorRow = static_cast<Int>(row);
        captureCursorCell(ctx);
        drawPixelCursor(ctx);
    }
    NoKeys keyboard;
    QuietHost host;
    Context ctx;
};

// One scene serves all passes, so each pass restores it with the clock stopped. The cells are
// drawn before the mark and cursor are placed, since drawCells covers the whole window and would
// draw over them.
void installWindow(benchmark::State& state, int step) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.clearUserGlyphs();
        scene.drawCells(200, step);
        scene.place(2, 2, windowColumns, windowRows);
        state.ResumeTiming();
        benchmark::DoNotOptimize(installObject(scene.ctx));
    }
}
void installDistinctCells(benchmark::State& state) {
    installWindow(state, 1);
}
void installEqualCells(benchmark::State& state) {
    installWindow(state, 0);
}
BENCHMARK(installDistinctCells)->Unit(benchmark::kMillisecond);
BENCHMARK(installEqualCells)->Unit(benchmark::kMillisecond);

void fillWindow(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.drawCells(32, 0);
        // Drawn after the cells, which would otherwise paint over its lines, and again in each
        // pass, so that no fill starts from the result of the last one.
        drawBox(scene.ctx.screen, 7, 7, 304, 192, 3);
        scene.place(2, 2, 10, 10);
        state.ResumeTiming();
        benchmark::DoNotOptimize(fillArea(scene.ctx));
    }
}
BENCHMARK(fillWindow)->Unit(benchmark::kMillisecond);

// Mark (2, 2) and box (23, 23): the inner area is 20 by 20 cells.
void turnTwentyByTwenty(benchmark::State& state) {
    // The scene is set up once, before the timed loop, and not restored: each turn works on what
    // the turn before it left.
    Scene scene;
    scene.drawCells(200, 1);
    scene.place(2, 2, 23, 23);
    for (auto _ : state) {
        benchmark::DoNotOptimize(turnObject(scene.ctx));
    }
}
BENCHMARK(turnTwentyByTwenty)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok
