/*
 * Switches between graphics and text mode, clears the screen and places the text cursor. Both mode
 * changes go through enterMode and end in clearScreen, which also resets the cursor. The revision
 * rises only if the mode or a pixel changes.
 */
#include "machine/screen_pixels.hpp"

#include <array>
#include <cstring>

namespace varnok {

namespace {
void resetText(Screen& screen) {
    screen.textRow = 1;
    screen.textColumn = 1;
    screen.wrapPending = false;
}

// Whole blocks of pixels at a time, so that the test runs at the speed of memory.
bool anyPixelSet(const std::array<std::uint8_t, Screen::maxWidth * Screen::height>& pixels) {
    // Testing once per block lets a set pixel near the start end the search early. The assertion
    // keeps the last block from running past the array.
    constexpr std::size_t block = 1024;
    static_assert(Screen::maxWidth * Screen::height % block == 0);
    for (std::size_t at = 0; at < pixels.size(); at += block) {
        std::uint64_t any = 0;
        for (std::size_t i = at; i < at + block; i += sizeof any) {
            std::uint64_t word = 0;
            std::memcpy(&word, &pixels[i], sizeof word);
            any |= word;
        }
        if (any != 0) {
            return true;
        }
    }
    return false;
}

void enterMode(Screen& screen, ScreenMode mode) {
    if (screen.mode != mode) {
        screen.mode = mode;
        // The width changes with the mode, so a repaint is due even when every pixel was already
        // 0.
        ++screen.revision;
    }
    clearScreen(screen);
}
} // namespace

void setGraphicsMode(Screen& screen) {
    enterMode(screen, ScreenMode::graphics);
    screen.drawingColour = 3;
}

void setTextMode(Screen& screen) {
    enterMode(screen, ScreenMode::text);
}

void clearScreen(Screen& screen) {
    auto& pixels = screen.pixels;
    if (anyPixelSet(pixels)) {
        pixels.fill(0);
        ++screen.revision;
    }
    resetText(screen);
}

void moveTextCursor(Screen& screen, int row, int column) {
    if (row < 1 || row > Screen::textRows) {
        fail(err::illegalFunctionCall);
    }
    // The column is checked before the row is stored, so a bad column leaves the whole cursor
    // where it was.
    moveTextCursorColumn(screen, column);
    screen.textRow = row;
}

void moveTextCursorColumn(Screen& screen, int column) {
    if (column < 1 || column > screen.columns()) {
        fail(err::illegalFunctionCall);
    }
    screen.textColumn = column;
    screen.wrapPending = false;
}

} // namespace varnok
