/*
 * Redraws only the parts of the window whose screen pixels changed. ShownFrame compares the screen
 * with its copy of what was last shown and returns rectangles of whole cells; FrameMap turns these
 * into window rectangles and paints them, either as plain blocks or with smoothed edges. Its
 * tables come from place, which must run before windowRect or draw. The copy is indexed by the
 * current screen's width, so after a change of width rememberAll has to come before the next
 * comparison.
 */
#include "engine/window_frame.hpp"

#include <algorithm>
#include <cstring>

namespace varnok::app {

namespace {
// changedCells reads a cell's pixel row as one 8-byte word, so it depends on cells 8 pixels wide.
constexpr int cell = Screen::cellSize;
constexpr int cellRows = Screen::height / cell;
// Sized for the widest screen; on a narrower one the columns to the right are never looked at.
constexpr int maxCellColumns = Screen::maxWidth / cell;

using CellRow = std::array<bool, maxCellColumns>;

// The first window pixel of each of `count` screen pixels spread over `size` window pixels,
// then `size` itself.
std::vector<int> blockStarts(int origin, int size, int count) {
    // One entry more than there are pixels, so the end of block n can be read as the start of n +
    // 1, even for the last.
    std::vector<int> starts(static_cast<std::size_t>(count) + 1);
    for (int n = 0; n <= count; ++n) {
        // Rounds up. Three screen pixels over 5 window pixels start at 0, 2 and 4 and end at 5, so
        // the blocks are 2, 2 and 1 wide, without gap or overlap. Where size is less than count,
        // some blocks are empty.
        starts[static_cast<std::size_t>(n)] = origin + (n * size + count - 1) / count;
    }
    return starts;
}
} // namespace

namespace {
// Which cells of a cell row differ: the eight pixel rows of a cell row lie one after the other, so
// one comparison passes a row of cells as shown; a changed one is told cell by cell, each cell
// row an 8-byte word of the eight pixel rows' differences.
bool changedCells(const std::uint8_t* now, const std::uint8_t* shown, int width, CellRow& flags) {
    const auto bytes = static_cast<std::size_t>(width * cell);
    // When the row is unchanged the flags are not written, so the caller must pass them in as
    // false.
    if (std::memcmp(now, shown, bytes) == 0) {
        return false;
    }
    std::array<std::uint64_t, maxCellColumns> differ{};
    const int columns = width / cell;
    for (int y = 0; y < cell; ++y) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t at = static_cast<std::size_t>(y * width + c * cell);
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            // memcpy reads the eight bytes whatever their alignment.
            std::memcpy(&a, now + at, sizeof a);
            std::memcpy(&b, shown + at, sizeof b);
            // XOR leaves zero only for equal words, and OR gathers the eight rows, so one changed
            // pixel anywhere in the cell leaves a bit set.
            differ[static_cast<std::size_t>(c)] |= a ^ b;
        }
    }
    for (int c = 0; c < columns; ++c) {
        flags[static_cast<std::size_t>(c)] = differ[static_cast<std::size_t>(c)] != 0;
    }
    return true;
}

// Runs of changed cells along each cell row; a run that ends a rectangle of the row above with
// the same columns extends it downwards.
std::vector<PixelArea> rectanglesOf(const std::array<CellRow, cellRows>& changed,
                                    const std::array<bool, cellRows>& anyInRow, int columns) {
    std::vector<PixelArea> areas;
    // Indices rather than pointers, because push_back may move the areas.
    std::vector<std::size_t> openAbove; // areas that reached the row above
    std::vector<std::size_t> open;
    for (int r = 0; r < cellRows; ++r) {
        open.clear();
        const CellRow& flags = changed[static_cast<std::size_t>(r)];
        // Tests the row's flag first, so a row without changes ends at once; c moves on inside the
        // loop, past a whole run at a time.
        for (int c = 0; anyInRow[static_cast<std::size_t>(r)] && c < columns;) {
            if (!flags[static_cast<std::size_t>(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < columns && flags[static_cast<std::size_t>(end + 1)]) {
                ++end;
            }
            // Edges are inclusive: cells 2 to 4 of cell row 1 give left 16, top 8, right 39,
            // bottom 15.
            PixelArea run{c * cell, r * cell, end * cell + cell - 1, r * cell + cell - 1};
            // Both edges must match exactly. A wider or narrower run starts its own rectangle, so
            // no area covers cells that did not change.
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
        // Only areas touched in this row can grow in the next; a row without a matching run closes
        // them.
        std::swap(open, openAbove);
    }
    return areas;
}
} // namespace

// Only compares: the same areas are reported again until remember or rememberAll takes the new
// pixels over. The extra areas are for places to repaint though their pixels are equal, and they
// must lie within the screen, as they are not clipped.
std::vector<PixelArea> ShownFrame::changedAreas(const Screen& screen,
                                                const std::vector<PixelArea>& extra) const {
    const int width = screen.width();
    std::array<CellRow, cellRows> changed{};
    std::array<bool, cellRows> anyInRow{};
    for (int r = 0; r < cellRows; ++r) {
        const std::size_t at = static_cast<std::size_t>(r * cell * width);
        anyInRow[static_cast<std::size_t>(r)] = changedCells(
            &screen.pixels[at], &pixels_[at], width, changed[static_cast<std::size_t>(r)]);
    }
    for (const PixelArea& area : extra) {
        // Rounds outwards to whole cells: pixels 10 to 17 mark cells 1 and 2.
        for (int r = area.top / cell; !area.empty() && r <= area.bottom / cell; ++r) {
            anyInRow[static_cast<std::size_t>(r)] = true;
            for (int c = area.left / cell; c <= area.right / cell; ++c) {
                changed[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
            }
        }
    }
    return rectanglesOf(changed, anyInRow, width / cell);
}

// Copies just the given areas, so a part left out still counts as changed at the next comparison.
// The areas must fit the screen and the copy alike.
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

// Takes over the size together with the pixels, which remember cannot do.
void ShownFrame::rememberAll(const Screen& screen) {
    pixels_ = screen.pixels;
}

// Needed again whenever the placement, the screen's width or the smoothing changes, since all the
// tables depend on them.
void FrameMap::place(const Placement& placement, int screenWidth, bool smooth) {
    placement_ = placement;
    columnStart_ = blockStarts(placement.x, placement.width, screenWidth);
    rowStart_ = blockStarts(placement.y, placement.height, Screen::height);
    // Filtering pays only where one direction is not a whole multiple. At whole scales each weight
    // would come out as 0 and the picture would equal the plain blocks.
    filtered_ = smooth && placement.width > 0 && placement.height > 0 &&
                (placement.width % screenWidth != 0 || placement.height % Screen::height != 0);
    columnSamples_ = filtered_ ? samples(placement.width, screenWidth) : std::vector<Sample>{};
    rowSamples_ = filtered_ ? samples(placement.height, Screen::height) : std::vector<Sample>{};
}

// Up by the next whole number k (nearest pixel), then linearly to `size`: a window pixel mixes
// two screen pixels only where it falls across their edge.
std::vector<FrameMap::Sample> FrameMap::samples(int size, int count) {
    // The whole-number scale, rounded up: 3 pixels shown on 5 give k = 2 and a middle picture of
    // 6.
    const int k = (size + count - 1) / count;
    const int scaled = count * k;
    std::vector<Sample> result(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        // Maps the centre of a window pixel to the middle picture; the clamp keeps both ends from
        // reaching outside it. With 5 window pixels on 6, pixel 1 lands at 1.3 and pixel 2 at 2.5.
        const double at =
            std::clamp((i + 0.5) * scaled / size - 0.5, 0.0, static_cast<double>(scaled - 1));
        const int first = static_cast<int>(at);
        const int next = std::min(first + 1, scaled - 1);
        Sample& s = result[static_cast<std::size_t>(i)];
        s.first = first / k;
        s.second = next / k;
        // The weight is the second pixel's share in 256ths. At 1.3 the neighbours 1 and 2 belong
        // to screen pixels 0 and 1, so the weight is 77; at 2.5 both belong to pixel 1 and nothing
        // is mixed.
        s.weight = s.first == s.second ? 0 : static_cast<int>((at - first) * 256.0 + 0.5);
    }
    return result;
}

WindowRect FrameMap::windowRect(const PixelArea& given) const {
    // A filtered pixel mixes its neighbour's: a change reaches one screen pixel further.
    const int lastColumn = static_cast<int>(columnStart_.size()) - 2;
    const int lastRow = static_cast<int>(rowStart_.size()) - 2;
    const PixelArea area =
        filtered_
            ? PixelArea{std::max(given.left - 1, 0), std::max(given.top - 1, 0),
                        std::min(given.right + 1, lastColumn), std::min(given.bottom + 1, lastRow)}
            : given;
    // The area's edges are inclusive, so its end is the start of the block after it, which the
    // extra table entry provides for the last pixel too.
    const int left = columnStart_[static_cast<std::size_t>(area.left)];
    const int top = rowStart_[static_cast<std::size_t>(area.top)];
    return {left, top, columnStart_[static_cast<std::size_t>(area.right + 1)] - left,
            rowStart_[static_cast<std::size_t>(area.bottom + 1)] - top};
}

// The pitch is in bytes and may exceed the visible width. Screen pixels inside the cursor's area
// are painted in colour 3 whatever they hold, and nothing is written outside size.
void FrameMap::draw(std::uint32_t* pixels, int pitch, Size size, const Screen& screen,
                    const PixelArea& area, const WindowColours& colours,
                    const PixelArea& cursor) const {
    if (filtered_) {
        drawFiltered(pixels, pitch, size, screen, area, colours, cursor);
        return;
    }
    const WindowRect rect = windowRect(area);
    const int firstX = std::max(rect.x, 0);
    const int endX = std::min(rect.x + rect.width, size.width);
    // With no visible column the copy length below would be zero or negative, and a negative one
    // would turn into a huge unsigned count.
    if (firstX >= endX) {
        return;
    }
    // Holds the full width of the rectangle, hidden columns included, so positions count from
    // rect.x and stay in range even when that is negative.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(rect.width));
    auto* base = reinterpret_cast<std::uint8_t*>(pixels);
    for (int sy = area.top; sy <= area.bottom; ++sy) {
        // The row once, block by block ...
        const std::uint8_t* screenRow =
            &screen.pixels[static_cast<std::size_t>(sy * screen.width())];
        const bool cursorRow = !cursor.empty() && sy >= cursor.top && sy <= cursor.bottom;
        for (int sx = area.left; sx <= area.right; ++sx) {
            const bool underCursor = cursorRow && sx >= cursor.left && sx <= cursor.right;
            // Caps the number at 3, the highest colour number used here, before it serves as an
            // index.
            const int colour = underCursor ? 3 : std::min<int>(screenRow[sx], 3);
            const std::uint32_t value = colours[static_cast<std::size_t>(colour)];
            const int end = columnStart_[static_cast<std::size_t>(sx + 1)] - rect.x;
            for (int x = columnStart_[static_cast<std::size_t>(sx)] - rect.x; x < end; ++x) {
                line[static_cast<std::size_t>(x)] = value;
            }
        }
        // ... then into every window row of its block.
        const int firstY = std::max(rowStart_[static_cast<std::size_t>(sy)], 0);
        const int endY = std::min(rowStart_[static_cast<std::size_t>(sy + 1)], size.height);
        for (int wy = firstY; wy < endY; ++wy) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(wy) * pitch);
            // Skips the part cut off on the left: with rect.x at -4, firstX is 0 and the copy
            // starts at entry 4 of the line.
            std::memcpy(row + firstX, line.data() + (firstX - rect.x),
                        static_cast<std::size_t>(endX - firstX) * sizeof(std::uint32_t));
        }
    }
}

namespace {
// Mixes two 32-bit pixels lane by lane (any format of four 8-bit lanes).
std::uint32_t mixed(std::uint32_t a, std::uint32_t b, int weight) {
    // A shortcut only: the sum below would give the same value in both cases.
    if (weight == 0 || a == b) {
        return a;
    }
    std::uint32_t result = 0;
    for (int lane = 0; lane < 32; lane += 8) {
        const int x = static_cast<int>((a >> lane) & 0xFFu);
        const int y = static_cast<int>((b >> lane) & 0xFFu);
        // Adding 128 rounds to nearest: 0 and 255 at weight 64 give 16448 >> 8 = 64. The two
        // shares add up to 256, so a lane stays within 255 and cannot spill into the next.
        const int v = (x * (256 - weight) + y * weight + 128) >> 8;
        result |= static_cast<std::uint32_t>(v) << lane;
    }
    return result;
}
} // namespace

// Works from the window's side: each window pixel looks up which two columns and two rows of the
// screen it falls on, and mixes those four colours.
void FrameMap::drawFiltered(std::uint32_t* pixels, int pitch, Size size, const Screen& screen,
                            const PixelArea& area, const WindowColours& colours,
                            const PixelArea& cursor) const {
    const WindowRect rect = windowRect(area);
    // Picks the colour before mixing, so the cursor's edges are smoothed like those of the
    // drawing.
    auto colourAt = [&](int sx, int sy) {
        const int colour = cursor.contains(sx, sy) ? 3 : std::min<int>(screen.pixel(sx, sy), 3);
        return colours[static_cast<std::size_t>(colour)];
    };
    auto* base = reinterpret_cast<std::uint8_t*>(pixels);
    const int firstY = std::max(rect.y, 0);
    const int endY = std::min(rect.y + rect.height, size.height);
    const int firstX = std::max(rect.x, 0);
    const int endX = std::min(rect.x + rect.width, size.width);
    for (int wy = firstY; wy < endY; ++wy) {
        // The samples count from the placement's corner, not the window's, hence the subtraction;
        // the rectangle lies within the placement, so the index stays in range.
        const Sample& r = rowSamples_[static_cast<std::size_t>(wy - placement_.y)];
        auto* row =
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(wy) * pitch);
        for (int wx = firstX; wx < endX; ++wx) {
            const Sample& c = columnSamples_[static_cast<std::size_t>(wx - placement_.x)];
            // First across in the upper and the lower row, then down between the two results. Away
            // from pixel edges both weights are 0 and the colour passes through unchanged.
            const std::uint32_t top =
                mixed(colourAt(c.first, r.first), colourAt(c.second, r.first), c.weight);
            const std::uint32_t bottom =
                mixed(colourAt(c.first, r.second), colourAt(c.second, r.second), c.weight);
            row[wx] = mixed(top, bottom, r.weight);
        }
    }
}

} // namespace varnok::app
