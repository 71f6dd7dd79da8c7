#include "pages/rectangles.hpp"

#include <algorithm>

namespace varnok {

void RectangleMerger::addRun(long long y, long long height, long long left, long long right,
                             std::uint8_t colour) {
    const auto key = std::make_tuple(left, right, colour);
    const auto found = lastOfSpan_.find(key);
    if (found != lastOfSpan_.end()) {
        ColouredRectangle& above = rectangles_[found->second];
        if (above.y + above.height == y) {
            above.height += height;
            return;
        }
    }
    lastOfSpan_[key] = rectangles_.size();
    rectangles_.push_back({left, y, right - left, height, colour});
}

std::vector<ColouredRectangle> litPixelRectangles(const IndexedImage& picture) {
    // Each index stands for the first entry of its colour.
    std::vector<std::uint8_t> canonical(picture.palette.size());
    for (std::size_t k = 0; k < picture.palette.size(); ++k) {
        const auto first =
            std::find(picture.palette.begin(), picture.palette.end(), picture.palette[k]);
        canonical[k] = static_cast<std::uint8_t>(first - picture.palette.begin());
    }
    const std::uint8_t background = canonical.empty() ? 0 : canonical[0];
    RectangleMerger merger;
    for (int y = 0; y < picture.height; ++y) {
        int x = 0;
        while (x < picture.width) {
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
    std::stable_sort(rectangles.begin(), rectangles.end(),
                     [](const auto& a, const auto& b) { return a.colour < b.colour; });
    return rectangles;
}

std::vector<ColouredRectangle> dotRectangles(const PrintedPaper& paper) {
    RectangleMerger merger;
    for (const auto& [y, row] : paper.strikes) {
        long long x = 0;
        const auto width = static_cast<long long>(row.size());
        while (x < width) {
            const auto count = std::min(row[static_cast<std::size_t>(x)], maxPreviewStrikes);
            if (count == 0) {
                ++x;
                continue;
            }
            long long right = x + dotWidthUnits;
            long long next = x + 1;
            while (next < width && next <= right) {
                const auto other = std::min(row[static_cast<std::size_t>(next)], maxPreviewStrikes);
                if (other == count) {
                    right = next + dotWidthUnits;
                } else if (other != 0) {
                    break;
                }
                ++next;
            }
            merger.addRun(y, dotHeightUnits, x, right, count);
            x = next;
        }
    }
    auto rectangles = merger.take();
    std::stable_sort(rectangles.begin(), rectangles.end(),
                     [](const auto& a, const auto& b) { return a.colour < b.colour; });
    return rectangles;
}

} // namespace varnok
