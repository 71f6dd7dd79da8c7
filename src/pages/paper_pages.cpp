/*
 * Turns printed papers into one PDF, a page for each paper in the order given, by filling the page
 * with the grey of no strikes and drawing the merged dots over it.
 */
#include "pages/paper_pages.hpp"

#include <algorithm>
#include <optional>

#include "pages/cairo_document.hpp"
#include "pages/rectangles.hpp"

namespace varnok {

namespace {

constexpr double pointsPerInch = 72;
constexpr double pointsPerUnitX = pointsPerInch / previewUnitsPerInchX;
constexpr double pointsPerUnitY = pointsPerInch / previewUnitsPerInchY;

// The index is the strike count, from 0 to maxPreviewStrikes inclusive, so the colour of a dot
// rectangle picks its grey directly.
std::vector<Rgb> strikeGreys() {
    std::vector<Rgb> greys;
    for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = previewGrey(strikes);
        greys.push_back(Rgb{grey, grey, grey});
    }
    return greys;
}

} // namespace

std::vector<std::uint8_t> printedPapersAsPdf(std::span<const PrintedPaper> papers) {
    if (papers.empty()) {
        throw PageError("a document needs at least one page");
    }
    const std::vector<Rgb> greys = strikeGreys();
    // Empty until the first paper, because the document's constructor needs the size of its first
    // page.
    std::optional<CairoDocument> document;
    for (const PrintedPaper& paper : papers) {
        const double width = static_cast<double>(paper.widthUnits) * pointsPerUnitX;
        // At least 11 x 72 = 792 points; a paper that used more gets a longer page.
        const double length = std::max(sheetLengthInches * pointsPerInch,
                                       static_cast<double>(paper.lengthUnits) * pointsPerUnitY);
        if (!document) {
            document.emplace(DocumentKind::pdf, width, length);
        } else {
            document->nextPage(width, length);
        }
        document->fillPage(greys[0], width, length);
        document->fillRectangles(dotRectangles(paper), greys, 0, 0, pointsPerUnitX, pointsPerUnitY);
    }
    return document->finish();
}

} // namespace varnok
