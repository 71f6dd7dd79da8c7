#pragma once
// Lit areas as few rectangles: runs of equal colour along each row, and a run stacked on the same
// run of the row above merged with it. A vector page drawn with them is sharp at any size and
// small, and drawing each colour's rectangles in one operation leaves no seams between them.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "print_preview/print_preview.hpp"
#include "services/png_image.hpp"

namespace varnok {

struct ColouredRectangle {
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
    std::uint8_t colour = 0;
    bool operator==(const ColouredRectangle&) const = default;
};

// Takes runs row by row from the top; a run that starts where a rectangle of its colour and span
// ends, or inside it, grows that rectangle.
class RectangleMerger {
  public:
    void addRun(long long y, long long height, long long left, long long right,
                std::uint8_t colour);
    std::vector<ColouredRectangle> take() { return std::move(rectangles_); }

  private:
    std::map<std::tuple<long long, long long, std::uint8_t>, std::size_t> lastOfSpan_;
    std::vector<ColouredRectangle> rectangles_;
};

// The picture's pixels unlike its background (the colour of palette entry 0), one pixel a unit.
// A rectangle's colour is the first palette entry of its colour, so entries of equal colour
// merge; the rectangles come colour by colour.
std::vector<ColouredRectangle> litPixelRectangles(const IndexedImage& picture);

// The printed dots in paper units: dots of one strike count (capped as the preview caps it) that
// touch or overlap make one run, along the rows or down the dot columns, whichever gives fewer
// rectangles. Drawn in rising count order, each pixel shows the most struck dot over it, as the
// preview does.
std::vector<ColouredRectangle> dotRectangles(const PrintedPaper& paper);

} // namespace varnok
