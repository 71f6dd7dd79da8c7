/*
 * Turns pixels and printed dots into few coloured rectangles, so that a page takes less to draw.
 * Both kinds of input are cut into runs of one colour along a line, and RectangleMerger joins
 * equal runs on successive lines into taller rectangles. Dots are merged twice, along the rows and
 * down the columns, and the smaller result is used. Results are sorted by colour before they are
 * returned.
 */
#include "pages/rectangles.hpp"

#include <algorithm>

namespace varnok {

// Runs of one span and colour must come in order of rising y, since each is compared only with the
// latest rectangle of that span.
void RectangleMerger::addRun(long long y, long long height, long long left, long long right,
                             std::uint8_t colour) {
    const auto key = std::make_tuple(left, right, colour);
    const auto found = lastOfSpan_.find(key);
    if (found != lastOfSpan_.end()) {
        ColouredRectangle& above = rectangles_[found->second];
        // Touching or overlapping, the two make one rectangle of their span.
        if (above.y + above.height >= y) {
            // A run at y 12 of height 3 under a rectangle at y 10 of height 3 overlaps it, as 13
            // >= 12, and the height becomes 12 + 3 - 10 = 5. At y 14 it would start a new
            // rectangle. The max keeps a run that lies inside from shrinking it.
            above.height = std::max(above.height, y + height - above.y);
            return;
        }
    }
    // An index and not a pointer, because rectangles_ may move its elements as it grows.
    lastOfSpan_[key] = rectangles_.size();
    rectangles_.push_back({left, y, right - left, height, colour});
}

std::vector<ColouredRectangle> litPixelRectangles(const IndexedImage& picture) {
    // Each index stands for the first entry of its colour.
    std::vector<std::uint8_t> canonical(picture.palette.size());
    for (std::size_t k = 0; k < picture.palette.size(); ++k) {
        const auto first =
            std::find(picture.palette.begin(), picture.palette.end(), picture.palette[k]);
        // If entries 0 and 2 are the same colour, index 2 becomes 0, and its pixels count as
        // background and get no rectangle.
        canonical[k] = static_cast<std::uint8_t>(first - picture.palette.begin());
    }
    const std::uint8_t background = canonical.empty() ? 0 : canonical[0];
    RectangleMerger merger;
    for (int y = 0; y < picture.height; ++y) {
        int x = 0;
        while (x < picture.width) {
            // at() throws for a pixel whose index lies beyond the palette.
            const std::uint8_t colour = canonical.at(picture.at(x, y));
            int end = x + 1;
            while (end < picture.width && canonical.at(picture.at(end, y)) == colour) {
                ++end;
            }
            if (colour != background) {
                merger.addRun(y, 1, x, end, colour);
            }
            x = end;
        }
    }
    auto rectangles = merger.take();
    // Stable, so rectangles of one colour keep the order in which the merger made them.
    std::stable_sort(rectangles.begin(), rectangles.end(),
                     [](const auto& a, const auto& b) { return a.colour < b.colour; });
    return rectangles;
}

namespace {

// Counts above the maximum become equal, so such dots can share a run, and the count stays within
// the table of greys in paper_pages.cpp.
std::uint8_t cappedCount(std::uint8_t count) {
    return std::min(count, maxPreviewStrikes);
}

void sortByColour(std::vector<ColouredRectangle>& rectangles) {
    std::stable_sort(rectangles.begin(), rectangles.end(),
                     [](const auto& a, const auto& b) { return a.colour < b.colour; });
}

// Along each row: dots of one count that touch or overlap make a run.
std::vector<ColouredRectangle> rowRectangles(const PrintedPaper& paper) {
    RectangleMerger merger;
    for (const auto& [y, row] : paper.strikes) {
        long long x = 0;
        const auto width = static_cast<long long>(row.size());
        while (x < width) {
            const auto count = cappedCount(row[static_cast<std::size_t>(x)]);
            if (count == 0) {
                ++x;
                continue;
            }
            // right is where the run's ink ends, next the position looked at. A dot that starts
            // exactly at right still touches the run, hence next <= right.
            long long right = x + dotWidthUnits;
            long long next = x + 1;
            while (next < width && next <= right) {
                const auto other = cappedCount(row[static_cast<std::size_t>(next)]);
                if (other == count) {
                    right = next + dotWidthUnits;
                } else if (other != 0) {
                    // A dot of another count ends the run even where the two overlap; x moves to
                    // it, so it starts a run of its own.
                    break;
                }
                ++next;
            }
            merger.addRun(y, dotHeightUnits, x, right, count);
            x = next;
        }
    }
    return merger.take();
}

// Down each dot column: the pins of one count that touch make a run, and the same run in the
// next columns that overlap it widens it. Seen from the side, so x and y trade places.
std::vector<ColouredRectangle> columnRectangles(const PrintedPaper& paper) {
    // Pointers to the rows, so the loop can look ahead by index. Runs are found correctly only if
    // the rows come in order of rising y.
    std::vector<const std::pair<const long long, std::vector<std::uint8_t>>*> rows;
    for (const auto& row : paper.strikes) {
        rows.push_back(&row);
    }
    RectangleMerger merger;
    for (long long x = 0; x < paper.widthUnits; ++x) {
        std::size_t k = 0;
        while (k < rows.size()) {
            // Every row must hold at least widthUnits counts, as the index is not checked.
            const auto count = cappedCount(rows[k]->second[static_cast<std::size_t>(x)]);
            if (count == 0) {
                ++k;
                continue;
            }
            const long long top = rows[k]->first;
            long long bottom = top + dotHeightUnits;
            std::size_t next = k + 1;
            // Printed rows may lie apart, so the distance is measured in y and not in row numbers.
            while (next < rows.size() && rows[next]->first <= bottom) {
                const auto other = cappedCount(rows[next]->second[static_cast<std::size_t>(x)]);
                if (other == count) {
                    bottom = rows[next]->first + dotHeightUnits;
                } else if (other != 0) {
                    break;
                }
                ++next;
            }
            // The column is passed as y and the dot's width as height, so the merger joins equal
            // vertical spans of neighbouring columns.
            merger.addRun(x, dotWidthUnits, top, bottom, count);
            k = next;
        }
    }
    std::vector<ColouredRectangle> rectangles = merger.take();
    for (ColouredRectangle& r : rectangles) {
        // Trades x with y and width with height to get back to paper coordinates.
        r = {r.y, r.x, r.height, r.width, r.colour};
    }
    return rectangles;
}

} // namespace

std::vector<ColouredRectangle> dotRectangles(const PrintedPaper& paper) {
    std::vector<ColouredRectangle> alongRows = rowRectangles(paper);
    std::vector<ColouredRectangle> downColumns = columnRectangles(paper);
    // Both lists cover the same dots, so either can be drawn; a tie goes to the rows.
    std::vector<ColouredRectangle>& fewer =
        downColumns.size() < alongRows.size() ? downColumns : alongRows;
    // Rising counts put the more often struck dots last, so they show where dots of different
    // counts overlap.
    sortByColour(fewer);
    // The explicit move is needed because fewer is a reference; returning it plainly would copy
    // the list.
    return std::move(fewer);
}

} // namespace varnok
