#pragma once
// Reads text back from the screen's character grid by matching each cell's pixels with the font,
// so a test can say what a row shows instead of listing pixels.

#include <string>

#include "machine/font.hpp"
#include "machine/screen.hpp"

namespace varnok::test {

// True when text cell (row, column), both from 1, shows character `code` exactly: the font's
// pixels in colour 3, all others colour 0.
inline bool cellShows(const Screen& screen, int row, int column, int code) {
    const FontGlyph& glyph = textFont()[static_cast<std::size_t>(code)];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            if (screen.pixel(8 * (column - 1) + x, 8 * (row - 1) + y) != (on ? 3 : 0)) {
                return false;
            }
        }
    }
    return true;
}

// The characters of `length` cells from (row, column). Printable characters are preferred
// where glyphs look alike (a blank reads as a space); a cell that shows no character reads as
// DEL (127).
inline std::string textAt(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        char found = '\x7f';
        for (int code = 32; code < 127; ++code) {
            if (cellShows(screen, row, c, code)) {
                found = static_cast<char>(code);
                break;
            }
        }
        text.push_back(found);
    }
    return text;
}

// The whole row, trailing blanks removed.
inline std::string rowText(const Screen& screen, int row) {
    std::string text = textAt(screen, row, 1, screen.columns());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace varnok::test
