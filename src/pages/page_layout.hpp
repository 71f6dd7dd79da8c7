#pragma once
// Where a picture goes on a PDF page: on a page of its own size with a margin around it, or fit
// into the margins of an A4 or Letter sheet, turned to landscape when the picture is wider than
// high. Sizes are in points (1/72 inch).

#include <optional>
#include <string_view>

namespace varnok {

enum class PageSize { picture, a4, letter };

inline constexpr double pointsPerMillimetre = 72.0 / 25.4;
inline constexpr double defaultMarginMillimetres = 10;
inline constexpr double maxMarginMillimetres = 100;

struct PageSetup {
    PageSize size = PageSize::picture;
    double marginPoints = defaultMarginMillimetres * pointsPerMillimetre;
};

struct PagePlacement {
    double pageWidth = 0;
    double pageHeight = 0;
    double left = 0; // of the picture on the page
    double top = 0;
    double scale = 1; // page points per picture point
};

// "a4", "letter" or "picture", in any case.
std::optional<PageSize> pageSizeNamed(std::string_view name);

// A picture of the given size in points on a page of the setup. A margin too wide for the sheet
// leaves the picture at least an inch.
PagePlacement placePicture(double widthPoints, double heightPoints, const PageSetup& setup);

} // namespace varnok
