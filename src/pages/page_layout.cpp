/*
 * Works out where a picture or a printed paper lands on a PDF page, as pure arithmetic in points
 * with no state kept. A page size is first chosen by name; sheetOf then gives a sheet for
 * placePaper, while placePicture picks its own sheet from the setup. Both placements return the
 * page size, the top left corner and one scale for both directions, so proportions hold.
 */
#include "pages/page_layout.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace varnok {

namespace {

constexpr Sheet a4Sheet{210 * pointsPerMillimetre, 297 * pointsPerMillimetre};
constexpr Sheet letterSheet{8.5 * 72, 11 * 72};
constexpr double smallestArea = 72;

} // namespace

std::optional<PageSize> pageSizeNamed(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "a4") {
        return PageSize::a4;
    }
    if (lower == "letter") {
        return PageSize::letter;
    }
    if (lower == "picture") {
        return PageSize::picture;
    }
    return std::nullopt;
}

std::optional<Sheet> sheetOf(PageSize size, double marginPoints) {
    if (size == PageSize::picture) {
        return std::nullopt;
    }
    Sheet sheet = size == PageSize::a4 ? a4Sheet : letterSheet;
    // A negative margin counts as zero, so the printable area never grows beyond the sheet.
    const double margin = std::max(0.0, marginPoints);
    sheet.left = sheet.top = sheet.right = sheet.bottom = margin;
    return sheet;
}

PagePlacement placePaper(double widthPoints, double lengthPoints, const Sheet& sheet) {
    const double areaWidth = std::max(smallestArea, sheet.width - sheet.left - sheet.right);
    const double areaHeight = std::max(smallestArea, sheet.height - sheet.top - sheet.bottom);
    // The 1.0 caps the scale, so paper is never enlarged. Paper of 612 by 792 on Letter with 18
    // point margins has an area of 576 by 756, so the width decides: 576 / 612, about 0.94. The
    // inner max keeps a zero size from dividing by zero.
    const double scale = std::min(
        {1.0, areaWidth / std::max(widthPoints, 1.0), areaHeight / std::max(lengthPoints, 1.0)});
    // Centred in the printable area; margins too wide leave an inch at the sheet's centre.
    const bool wide = sheet.width - sheet.left - sheet.right >= smallestArea;
    const bool high = sheet.height - sheet.top - sheet.bottom >= smallestArea;
    // With side margins of 288 on Letter only 36 points remain, so the area becomes 72 wide and
    // starts at (612 - 72) / 2 = 270.
    const double areaLeft = wide ? sheet.left : (sheet.width - areaWidth) / 2;
    const double areaTop = high ? sheet.top : (sheet.height - areaHeight) / 2;
    return {sheet.width, sheet.height, areaLeft + (areaWidth - widthPoints * scale) / 2,
            areaTop + (areaHeight - lengthPoints * scale) / 2, scale};
}

PagePlacement placePicture(double widthPoints, double heightPoints, const PageSetup& setup) {
    const double margin = std::max(0.0, setup.marginPoints);
    if (setup.size == PageSize::picture) {
        return {widthPoints + 2 * margin, heightPoints + 2 * margin, margin, margin, 1};
    }
    Sheet sheet = setup.size == PageSize::a4 ? a4Sheet : letterSheet;
    // Turned before the area is measured, so the scale uses the landscape sides. A square picture
    // stays upright.
    if (widthPoints > heightPoints) {
        std::swap(sheet.width, sheet.height);
    }
    const double areaWidth = std::max(smallestArea, sheet.width - 2 * margin);
    const double areaHeight = std::max(smallestArea, sheet.height - 2 * margin);
    // Unlike placePaper this has no cap at 1, so small pictures grow. A 100 by 50 picture on
    // Letter with margins of 36 gets min(720 / 100, 540 / 50) = 7.2 and lands at left 36, top 126.
    const double scale =
        std::min(areaWidth / std::max(widthPoints, 1.0), areaHeight / std::max(heightPoints, 1.0));
    return {sheet.width, sheet.height, (sheet.width - widthPoints * scale) / 2,
            (sheet.height - heightPoints * scale) / 2, scale};
}

} // namespace varnok
