#pragma once
// Small helpers for screen tests: pixel grids that read like the picture, and error numbers.

#include <string>
#include <vector>

#include "platform/failure.hpp"
#include "platform/screen.hpp"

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
