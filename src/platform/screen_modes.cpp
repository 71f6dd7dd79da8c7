/*
 * Switches between text and graphics mode, clears the pixels and moves the text cursor. Both mode
 * setters go through enterMode, which ends in clearScreen, so even choosing the current mode again
 * wipes the picture.
 */
#include "platform/screen_pixels.hpp"

#include <algorithm>

namespace varnok {

namespace {
void resetText(Screen& screen) {
    screen.textRow = 1;
    screen.textColumn = 1;
    screen.wrapPending = false;
}

void enterMode(Screen& screen, ScreenMode mode) {
    if (screen.mode != mode) {
        screen.mode = mode;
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
    // A screen that is already blank leaves the revision alone.
    if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; })) {
        pixels.fill(0);
        ++screen.revision;
    }
    resetText(screen);
}

void moveTextCursor(Screen& screen, int row, int column) {
    if (row < 1 || row > Screen::textRows) {
        fail(err::illegalFunctionCall);
    }
    // The column is checked before the row is stored, so a bad column leaves the cursor where it
    // was.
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
