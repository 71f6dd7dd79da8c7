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

// A sheet of paper and its printable area: the margins a printer cannot print into.
struct Sheet {
    double width = 0;
    double height = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// An A4 or Letter sheet upright, with the same margin on every side; none for PageSize::picture.
std::optional<Sheet> sheetOf(PageSize size, double marginPoints);

// A printed paper of the given size on the sheet: whole, at its true size where it fits the
// printable area, scaled down to fit where it does not, centred in that area. Never turned: a
// printer feeds paper and sheet the same way round.
PagePlacement placePaper(double widthPoints, double lengthPoints, const Sheet& sheet);

// "a4", "letter" or "picture", in any case.
std::optional<PageSize> pageSizeNamed(std::string_view name);

// A picture of the given size in points on a page of the setup. A margin too wide for the sheet
// leaves the picture at least an inch.
PagePlacement placePicture(double widthPoints, double heightPoints, const PageSetup& setup);

} // namespace varnok
