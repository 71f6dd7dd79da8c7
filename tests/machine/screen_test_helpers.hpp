#pragma once
// Small helpers for screen tests: pixel grids that read like the picture, and error numbers.

#include <string>
#include <vector>

#include "machine/failure.hpp"
#include "machine/font.hpp"
#include "machine/screen.hpp"

namespace varnok::test {

// Rows of colour digits of the rectangle at (x, y), '.' for colour 0.
inline std::vector<std::string> pixelGrid(const Screen& screen, int x, int y, int width,
                                          int height) {
    std::vector<std::string> rows;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            int colour = screen.pixel(column, row);
            line += colour == 0 ? '.' : static_cast<char>('0' + colour);
        }
        rows.push_back(line);
    }
    return rows;
}

inline int countColour(const Screen& screen, int colour) {
    int count = 0;
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            count += screen.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// True when text cell (row, column) holds exactly the font's pixels of the character: colour 3
// where the font has a pixel, 0 elsewhere.
inline bool cellShows(const Screen& screen, int row, int column, std::uint8_t code) {
    const FontGlyph& glyph = textFont()[code];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            int font = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1 ? 3 : 0;
            if (screen.pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != font) {
                return false;
            }
        }
    }
    return true;
}

inline bool rowShows(const Screen& screen, int row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!cellShows(screen, row, column + static_cast<int>(i),
                       static_cast<std::uint8_t>(text[i]))) {
            return false;
        }
    }
    return true;
}

inline void fillCell(Screen& screen, int row, int column, int colour) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            setPixel(screen, (column - 1) * 8 + x, (row - 1) * 8 + y, colour);
        }
    }
}

inline int errorOf(auto&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.errorNumber();
    }
    return 0;
}

inline Screen graphicsScreen() {
    Screen screen;
    setGraphicsMode(screen);
    return screen;
}

} // namespace varnok::test
