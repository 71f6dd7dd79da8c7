#pragma once
// Area tests: drawings filled with a different glyph in every cell, and the cursor moved through
// the edit loop's own keys, so the mark and the area come about as a user makes them.

#include <cstdlib>
#include <string>

#include "editor/editor_fixture.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {

// A glyph of its own for every drawing cell (r, c) of a drawing of up to 130 columns; all of them
// lie in 199 to 8,150, away from the mark glyph 129.
inline Int pattern(int row, int column) {
    return static_cast<Int>(100 + 99 * row + column);
}

struct AreaTest : EditorTest {
    Int at(int row, int column) const { return s.drawingStore.cell(row, column, s.currentDrawing); }
    void put(int row, int column, Int glyph) {
        s.drawingStore.set(row, column, s.currentDrawing, glyph);
    }
    Int& buffer(int row, int column) {
        return s.clipboard.areaBuffer[static_cast<std::size_t>(row + 81 * column)];
    }
    void fillDrawing(int drawing) {
        for (int c = 1; c <= s.drawingColumns; ++c) {
            for (int r = 1; r <= 80; ++r) {
                s.drawingStore.set(r, c, drawing, pattern(r, c));
            }
        }
    }
    // Queues cursor keys: positive counts go down and right, negative ones up and left.
    void moveCursor(int rows, int columns) {
        for (int i = 0; i < std::abs(rows); ++i) {
            keys.press(ext(rows > 0 ? scan::down : scan::up));
        }
        for (int i = 0; i < std::abs(columns); ++i) {
            keys.press(ext(columns > 0 ? scan::right : scan::left));
        }
    }
    void pressCtrl(char letter) { keys.press(ctrlKey(letter), shift::ctrl); }
    void pressMark() { keys.press("\x0d", shift::ctrl); }
    // Places the window and the cursor, then runs the queued keys through the edit loop.
    void runAt(int windowTop, int windowLeft, int column, int row) {
        s.windowTop = static_cast<Int>(windowTop);
        s.windowLeft = static_cast<Int>(windowLeft);
        putCursor(column, row);
        run(drawEditorScreen);
    }
    // Window cell (c, r) shows drawing cell (windowTop + r, windowLeft + c) as it is now.
    bool showsDrawing(int column, int row) {
        return shows(column, row, windowCell(s, column, row));
    }
};

inline std::string functionKey(int n) {
    return ext(static_cast<std::uint8_t>(scan::f1 + n - 1));
}

} // namespace varnok::test
