/*
 * Writes characters into the pixels and moves the text cursor. printText offers each byte to
 * obeyControl first and draws it only if it is not a control. Drawing in the last column leaves
 * the cursor there with wrapPending set, and the next visible character starts a new row before it
 * is drawn. Going down from the bottom row scrolls the window instead of moving the cursor.
 */
#include <algorithm>
#include <array>
#include <string>

#include "machine/font.hpp"
#include "machine/screen_pixels.hpp"

namespace varnok {

namespace {
using screen_detail::bumpRevisionIf;
using screen_detail::storeRun;

// The eight pixels of a font row byte: colour 3 where a bit is set, bit 7 leftmost.
using PixelRow = std::array<std::uint8_t, Screen::cellSize>;
// Worked out at compile time, so drawing a glyph row is one lookup and one copy. Byte 129, with
// only its outer bits set, becomes 3, six zeros and 3.
constexpr std::array<PixelRow, 256> fontRows = [] {
    std::array<PixelRow, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned x = 0; x < Screen::cellSize; ++x) {
            rows[byte][x] = ((byte >> (7 - x)) & 1) != 0 ? 3 : 0;
        }
    }
    return rows;
}();

void checkCell(const Screen& screen, int row, int column) {
    if (row < 1 || row > Screen::textRows || column < 1 || column > screen.columns()) {
        fail(err::illegalFunctionCall);
    }
}

// A character replaces all 64 pixels of its cell: the font's pixels in colour 3, the rest 0.
void drawCharacter(Screen& screen, int row, int column, std::uint8_t code) {
    const FontGlyph& glyph = textFont()[code];
    // Cells count from 1 and pixels from 0: row 2, column 3 has its top left pixel at (16, 8).
    int left = (column - 1) * Screen::cellSize;
    int top = (row - 1) * Screen::cellSize;
    bool changed = false;
    for (int y = 0; y < Screen::cellSize; ++y) {
        const PixelRow& pixels = fontRows[glyph[static_cast<std::size_t>(y)]];
        // storeRun stands before the || so that it always runs; the other way round, the first
        // changed row would stop the rest from being drawn.
        changed = storeRun(screen, left, top + y, pixels.data(), Screen::cellSize) || changed;
    }
    bumpRevisionIf(screen, changed);
}

// Leaves the column alone, which is all a line feed needs; newLine adds the return to column 1.
void toNextRow(Screen& screen) {
    if (screen.textRow < Screen::textRows) {
        ++screen.textRow;
    } else {
        scrollTextWindow(screen);
    }
}

void newLine(Screen& screen) {
    toNextRow(screen);
    screen.textColumn = 1;
    screen.wrapPending = false;
}

// The cursor stays on the last column after a character there; the next one wraps first.
void printVisible(Screen& screen, std::uint8_t code) {
    if (screen.wrapPending) {
        newLine(screen);
    }
    drawCharacter(screen, screen.textRow, screen.textColumn, code);
    if (screen.textColumn == screen.columns()) {
        screen.wrapPending = true;
    } else {
        ++screen.textColumn;
    }
}

// Prints at least one blank, so a tab at column 9 goes on to 17. The wrapPending test ends the
// loop in the last column, where it would otherwise run on into the next row.
void tabulate(Screen& screen) {
    do {
        printVisible(screen, ' ');
    } while (!screen.wrapPending && (screen.textColumn - 1) % 8 != 0);
}

// In the last column of the bottom row neither branch applies: the cursor stays and nothing
// scrolls.
void cursorRight(Screen& screen) {
    if (screen.textColumn < screen.columns()) {
        ++screen.textColumn;
    } else if (screen.textRow < Screen::textRows) {
        ++screen.textRow;
        screen.textColumn = 1;
    }
}

void cursorLeft(Screen& screen) {
    if (screen.textColumn > 1) {
        --screen.textColumn;
    } else if (screen.textRow > 1) {
        --screen.textRow;
        screen.textColumn = screen.columns();
    }
}

// Returns false for a character that is drawn rather than obeyed.
bool obeyControl(Screen& screen, std::uint8_t code) {
    switch (code) {
    case 7: // bell: there is no sound
        break;
    case 9:
        tabulate(screen);
        // Returns before the reset below, because a tab that filled the last column must leave its
        // wrap pending.
        return true;
    case 10:
        toNextRow(screen);
        break;
    case 11:
        screen.textRow = 1;
        screen.textColumn = 1;
        break;
    case 12:
        clearScreen(screen);
        break;
    case 13:
        screen.textColumn = 1;
        break;
    case 28:
        cursorRight(screen);
        break;
    case 29:
        cursorLeft(screen);
        break;
    case 30:
        screen.textRow = std::max(1, screen.textRow - 1);
        break;
    case 31:
        screen.textRow = std::min(Screen::textRows, screen.textRow + 1);
        break;
    default:
        return false;
    }
    // After any other control a pending wrap is dropped, so the next character goes where the
    // cursor now stands.
    screen.wrapPending = false;
    return true;
}
} // namespace

void scrollTextWindow(Screen& screen) {
    auto& pixels = screen.pixels;
    auto rowPixels = static_cast<std::ptrdiff_t>(screen.width()) * Screen::cellSize;
    auto end = pixels.begin() + static_cast<std::ptrdiff_t>(screen.width()) * Screen::height;
    // Source and target overlap, but the target lies earlier, so copying forwards reads each pixel
    // before it is overwritten.
    std::copy(pixels.begin() + rowPixels, end, pixels.begin());
    std::fill(end - rowPixels, end, std::uint8_t{0});
    ++screen.revision;
}

void printText(Screen& screen, std::string_view text, bool newLineAfter) {
    for (char c : text) {
        auto code = static_cast<std::uint8_t>(c);
        if (!obeyControl(screen, code)) {
            printVisible(screen, code);
        }
    }
    if (newLineAfter) {
        newLine(screen);
    }
}

void printNumberField(Screen& screen, long long number) {
    std::string digits = std::to_string(number);
    // The minus sign takes one of the four places: 7 is printed after three blanks, -999 just fits
    // and -1000 becomes "%-1000".
    if (digits.size() > 4) {
        printText(screen, "%" + digits, false);
    } else {
        printText(screen, std::string(4 - digits.size(), ' ') + digits, false);
    }
}

void putCharacter(Screen& screen, int row, int column, std::uint8_t code) {
    checkCell(screen, row, column);
    drawCharacter(screen, row, column, code);
}

} // namespace varnok
