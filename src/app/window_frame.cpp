/*
 * Finds which parts of the screen changed since the last frame and paints them, scaled, into
 * 32-bit window pixels. ShownFrame holds a copy of the pixels last shown; changedAreas compares
 * against it by cells and joins the changed ones into rectangles, and the copy is brought up to
 * date by remember or rememberAll afterwards. FrameMap turns screen coordinates into window
 * coordinates through two tables of block starts, so place must run before windowRect or draw.
 */
#include "app/window_frame.hpp"

#include <algorithm>
#include <cstring>

namespace varnok::app {

namespace {
// The comparison reads one cell row as a 64-bit word, so a cell has to stay eight one-byte pixels
// wide.
constexpr int cell = Screen::cellSize;
constexpr int cellRows = Screen::height / cell;
// Sized for the widest mode; narrower ones leave the last flags unused.
constexpr int maxCellColumns = Screen::maxWidth / cell;

using CellRow = std::array<bool, maxCellColumns>;

// The first window pixel of each of `count` screen pixels spread over `size` window pixels,
// then `size` itself.
std::vector<int> blockStarts(int origin, int size, int count) {
    std::vector<int> starts(static_cast<std::size_t>(count) + 1);
    for (int n = 0; n <= count; ++n) {
        // Rounds n * size / count up, which spreads the remainder: 4 pixels over 10 start at 0, 3,
        // 5 and 8, with 10 as the end. Neighbouring blocks thus meet without gap or overlap. When
        // size is below count, some blocks are empty.
        starts[static_cast<std::size_t>(n)] = origin + (n * size + count - 1) / count;
    }
    return starts;
}
} // namespace

// Marks changed cells first, then merges them. The copy in pixels_ must have the same width as
// screen, because both are read with the same row offset.
std::vector<PixelArea> ShownFrame::changedAreas(const Screen& screen,
                                                const std::vector<PixelArea>& extra) const {
    const int width = screen.width();
    const int columns = width / cell;
    std::array<CellRow, cellRows> changed{};
    for (int y = 0; y < Screen::height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * width);
        for (int c = 0; c < columns; ++c) {
            const std::size_t at = row + static_cast<std::size_t>(c * cell);
            std::uint64_t now = 0;
            std::uint64_t shown = 0;
            std::memcpy(&now, &screen.pixels[at], sizeof now); // a cell's row: eight pixels
            std::memcpy(&shown, &pixels_[at], sizeof shown);
            if (now != shown) {
                changed[static_cast<std::size_t>(y / cell)][static_cast<std::size_t>(c)] = true;
            }
        }
    }
    // These cells are marked whether or not their pixels differ. Areas must lie within the screen,
    // as the indices are not checked; empty ones are skipped.
    for (const PixelArea& area : extra) {
        for (int r = area.top / cell; !area.empty() && r <= area.bottom / cell; ++r) {
            for (int c = area.left / cell; c <= area.right / cell; ++c) {
                changed[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
            }
        }
    }
    // Runs along each cell row; a run that ends a rectangle of the row above with the same
    // columns extends it downwards.
    std::vector<PixelArea> areas;
    // Holds indices and not pointers, since areas may move its elements as it grows.
    std::vector<std::size_t> openAbove; // areas that reached the row above
    for (int r = 0; r < cellRows; ++r) {
        std::vector<std::size_t> open;
        const CellRow& flags = changed[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns;) {
            if (!flags[static_cast<std::size_t>(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < columns && flags[static_cast<std::size_t>(end + 1)]) {
                ++end;
            }
            // Cells 2 to 4 of cell row 3 give x 16 to 39 and y 24 to 31, both ends included.
            PixelArea run{c * cell, r * cell, end * cell + cell - 1, r * cell + cell - 1};
            // Only equal left and right edges join, so the result stays made of exact rectangles
            // that cover no unchanged cell.
            auto above = std::find_if(openAbove.begin(), openAbove.end(), [&](std::size_t i) {
                return areas[i].left == run.left && areas[i].right == run.right;
            });
            if (above != openAbove.end()) {
                areas[*above].bottom = run.bottom;
                open.push_back(*above);
            } else {
                areas.push_back(run);
                open.push_back(areas.size() - 1);
            }
            c = end + 1;
        }
        // Only rectangles that reached this row can grow in the next; a row without changes
        // empties the list and ends them.
        openAbove = std::move(open);
    }
    return areas;
}

// Copies just the given areas, so they must be the ones really drawn: a change left out is still
// found by the next comparison.
void ShownFrame::remember(const Screen& screen, const std::vector<PixelArea>& areas) {
    const int width = screen.width();
    for (const PixelArea& area : areas) {
        for (int y = area.top; y <= area.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y * width + area.left);
            std::memcpy(&pixels_[at], &screen.pixels[at],
                        static_cast<std::size_t>(area.right - area.left + 1));
        }
    }
}

void ShownFrame::rememberAll(const Screen& screen) {
    // Replaces the whole buffer, which is what makes a change of width possible.
    pixels_ = screen.pixels;
}

void FrameMap::place(const Placement& placement, int screenWidth) {
    placement_ = placement;
    columnStart_ = blockStarts(placement.x, placement.width, screenWidth);
    rowStart_ = blockStarts(placement.y, placement.height, Screen::height);
}

// The right and bottom edges come from the start of the following block. The extra last table
// entry makes right + 1 valid for the last column.
WindowRect FrameMap::windowRect(const PixelArea& area) const {
    const int left = columnStart_[static_cast<std::size_t>(area.left)];
    const int top = rowStart_[static_cast<std::size_t>(area.top)];
    return {left, top, columnStart_[static_cast<std::size_t>(area.right + 1)] - left,
            rowStart_[static_cast<std::size_t>(area.bottom + 1)] - top};
}

void FrameMap::draw(std::uint32_t* pixels, int pitch, Size size, const Screen& screen,
                    const PixelArea& area, const WindowColours& colours,
                    const PixelArea& cursor) const {
    const WindowRect rect = windowRect(area);
    // Clips to the window: with rect.x at -5 copying starts at window column 0, and nothing is
    // drawn if no column is left.
    const int firstX = std::max(rect.x, 0);
    const int endX = std::min(rect.x + rect.width, size.width);
    if (firstX >= endX) {
        return;
    }
    // Holds the full unclipped width, so the fills below need no bounds test; clipping happens
    // when the line is copied.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(rect.width));
    auto* base = reinterpret_cast<std::uint8_t*>(pixels);
    for (int sy = area.top; sy <= area.bottom; ++sy) {
        // The row once, block by block ...
        for (int sx = area.left; sx <= area.right; ++sx) {
            const int colour = cursor.contains(sx, sy) ? 3 : std::min<int>(screen.pixel(sx, sy), 3);
            // Offsets in line are relative to the area's left edge. An empty block has equal ends
            // and fills nothing.
            const auto from = line.begin() + (columnStart_[static_cast<std::size_t>(sx)] - rect.x);
            const auto to =
                line.begin() + (columnStart_[static_cast<std::size_t>(sx + 1)] - rect.x);
            std::fill(from, to, colours[static_cast<std::size_t>(colour)]);
        }
        // ... then into every window row of its block.
        const int firstY = std::max(rowStart_[static_cast<std::size_t>(sy)], 0);
        const int endY = std::min(rowStart_[static_cast<std::size_t>(sy + 1)], size.height);
        for (int wy = firstY; wy < endY; ++wy) {
            // The pitch counts bytes and may exceed the visible width, so rows are stepped on the
            // byte pointer.
            auto* row =
                reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(wy) * pitch);
            // Skips the part of line cut off on the left: 5 entries when rect.x is -5.
            std::memcpy(row + firstX, line.data() + (firstX - rect.x),
                        static_cast<std::size_t>(endX - firstX) * sizeof(std::uint32_t));
        }
    }
}

} // namespace varnok::app
