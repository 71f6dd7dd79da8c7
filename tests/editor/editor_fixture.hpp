#pragma once
// A test context with distinct synthetic glyphs, and a reader that tells which glyph a screen
// cell shows by decoding its pixels back into row words.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "editor/edit_loop.hpp"
#include "support/test_context.hpp"

namespace varnok::test {

// The row word of eight pixels at (x, y): pixel i in bits 7-6, 5-4, 3-2, 1-0 of the low byte
// for i = 0..3, then of the high byte for i = 4..7.
inline std::uint16_t rowWordAt(const Screen& screen, int x, int y) {
    std::uint16_t word = 0;
    for (int i = 0; i < 8; ++i) {
        const int shift = (i < 4 ? 0 : 8) + 6 - 2 * (i % 4);
        word = static_cast<std::uint16_t>(word | (screen.pixel(x + i, y) << shift));
    }
    return word;
}

inline bool imageAtShows(const Screen& screen, const GlyphTable& table, int x, int y, int glyph) {
    for (int w = 0; w < 8; ++w) {
        const std::uint16_t expected = (glyph == 0 || glyph == 32) ? 0 : table.word(glyph, w);
        if (rowWordAt(screen, x, y + w) != expected) {
            return false;
        }
    }
    return true;
}

struct EditorTest : ::testing::Test {
    TestContext t;
    EditorState& s = t.ctx.state;
    Screen& screen = t.ctx.screen;
    FakeKeyboard& keys = t.keyboard;

    EditorTest() { t.fillSyntheticGlyphs(); }

    void run(Step first = editLoop) { t.run(first); }
    Int cell(int column, int row) const { return windowCell(s, column, row); }
    void set(int column, int row, Int glyph) { setWindowCell(s, column, row, glyph); }
    // Screen cell (column, row) shows the glyph (0 and 32 as the blank cell).
    bool shows(int column, int row, int glyph) const {
        return imageAtShows(screen, s.glyphTable, 8 * column, 8 * row, glyph);
    }
    bool paletteShows(int entry, int glyph) const {
        return imageAtShows(screen, s.glyphTable, 312, 9 * entry, glyph);
    }
    void putCursor(int column, int row) {
        s.savedCursorColumn = static_cast<Int>(column);
        s.savedCursorRow = static_cast<Int>(row);
    }
};

// A host that keeps the screen as it stands at each message pause, while the message is shown.
class ScreenAtPause : public Host {
  public:
    void messagePause() override { shots.push_back(*screen); }
    void editorStarted() override {}
    const Screen* screen = nullptr;
    std::vector<Screen> shots;
};

inline std::string ext(std::uint8_t scanCode) {
    return extended(scanCode).text();
}
inline std::string ctrlKey(char letter) {
    return ctrl(letter).text();
}

} // namespace varnok::test
