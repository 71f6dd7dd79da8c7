#pragma once
// The bit-mapped mode driven by keys from the editor screen: keys queued with their shift bytes,
// and the screen as the mode should leave it.

#include <string>
#include <vector>

#include "bitmap/bitmap_fixture.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "core/continuations.hpp"

namespace varnok::test {

// The pixels of the cross-hair's arms around the cursor pixel of the box at (x, y).
inline std::vector<std::pair<int, int>> crossHairPixels(int x, int y) {
    std::vector<std::pair<int, int>> pixels;
    for (int i = 0; i <= 6; ++i) {
        if (i != 3) {
            pixels.emplace_back(x + 4, y + i);
            pixels.emplace_back(x + 1 + i, y + 3);
        }
    }
    pixels.emplace_back(x + 7, y + 3);
    return pixels;
}
inline std::vector<std::pair<int, int>> edgeMarkPixels(int x, int y) {
    return {{x + 4, 8}, {x + 4, 9}, {x + 4, 10}, {8, y + 3}, {9, y + 3}, {10, y + 3}};
}

struct PixelModeTest : ::testing::Test, BitmapScene {
    // The editor screen as the edit loop leaves it when Ctrl-B comes, the cell cursor on
    // (column, row).
    void showEditor(int column, int row) {
        drawEditorScreen(t.ctx);
        s.cursorColumn = static_cast<Int>(column);
        s.cursorRow = static_cast<Int>(row);
    }
    void ctrl(char letter) { keys.press(ctrlKey(letter), shift::ctrl); }
    void arrow(std::uint8_t scanCode, int times = 1) {
        for (int i = 0; i < times; ++i) {
            keys.press(ext(scanCode));
        }
    }
    // Runs from a step with the keys queued so far, until they are used up.
    void run(Step first) { t.run(first); }
    void runMode() { run(bitmapModeStart); }

    int pixel(int x, int y) const { return screen.pixel(x, y); }
    // The screen above the status line (which holds the mode label) is the same.
    static bool sameAboveStatusLine(const Screen& a, const Screen& b) {
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < Screen::graphicsWidth; ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
    // `base` with the cross-hair and the edge marks of the box at (x, y) drawn over it.
    static Screen withCrossHair(Screen base, int x, int y) {
        for (auto [px, py] : crossHairPixels(x, y)) {
            setPixel(base, px, py, 3);
        }
        for (auto [px, py] : edgeMarkPixels(x, y)) {
            setPixel(base, px, py, 3);
        }
        return base;
    }
};

} // namespace varnok::test
