/*
 * Draws printed papers as the pages of one PDF. The first addPage opens the document and later
 * calls add pages to it; finish must follow at least one of them. The two free functions run that
 * sequence with a sink that gathers the bytes in a vector, one from papers at hand, the other from
 * a printer stream.
 */
#include "pages/paper_pages.hpp"

#include <algorithm>

#include "pages/rectangles.hpp"

namespace varnok {

namespace {

constexpr double pointsPerInch = 72;
constexpr double pointsPerUnitX = pointsPerInch / previewUnitsPerInchX;
constexpr double pointsPerUnitY = pointsPerInch / previewUnitsPerInchY;

// The index is the strike count, so entry 0 is the bare paper. Black ink turns each entry from 1
// up to 0 and leaves entry 0 as the preview has it.
std::vector<Rgb> inkGreys(Ink ink) {
    std::vector<Rgb> greys;
    for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = ink == Ink::black && strikes > 0 ? 0 : previewGrey(strikes);
        greys.push_back(Rgb{grey, grey, grey});
    }
    return greys;
}

} // namespace

void PaperPdf::addPage(const PrintedPaper& paper) {
    const double width = static_cast<double>(paper.widthUnits) * pointsPerUnitX;
    // A short job still gets a full 11 inch page, 792 points; a 14 inch job gets 1008.
    const double length = std::max(sheetLengthInches * pointsPerInch,
                                   static_cast<double>(paper.lengthUnits) * pointsPerUnitY);
    const PagePlacement place = layout_.sheet ? placePaper(width, length, *layout_.sheet)
                                              : PagePlacement{width, length, 0, 0, 1};
    // The document waits for the first paper because its constructor needs a page size. It is
    // built in place, since it gives cairo its own address and cannot be copied.
    if (!document_) {
        greys_ = inkGreys(layout_.ink);
        document_.emplace(DocumentKind::pdf, place.pageWidth, place.pageHeight, sink_);
        document_->setTitle(paperTitle);
    } else {
        document_->nextPage(place.pageWidth, place.pageHeight);
    }
    // The background goes first, or it would cover the dots.
    document_->fillPage(greys_[0], place.pageWidth, place.pageHeight);
    document_->fillRectangles(dotRectangles(paper), greys_, place.left, place.top,
                              pointsPerUnitX * place.scale, pointsPerUnitY * place.scale);
}

void PaperPdf::finish() {
    if (!document_) {
        throw PageError("a document needs at least one page");
    }
    // The returned vector is empty here, as the bytes went to the sink.
    document_->finish();
}

std::vector<std::uint8_t> printedPapersAsPdf(std::span<const PrintedPaper> papers) {
    // Declared before pdf so that it is destroyed after it: cairo may still write to the sink
    // while the document is torn down by an exception.
    std::vector<std::uint8_t> bytes;
    PaperPdf pdf([&](std::span<const std::uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    });
    for (const PrintedPaper& paper : papers) {
        pdf.addPage(paper);
    }
    pdf.finish();
    return bytes;
}

std::vector<std::uint8_t> printerStreamAsPdf(std::span<const std::uint8_t> stream,
                                             double paperWidthInches, const PaperLayout& layout) {
    std::vector<std::uint8_t> bytes;
    PaperPdf pdf(
        [&](std::span<const std::uint8_t> more) {
            bytes.insert(bytes.end(), more.begin(), more.end());
        },
        layout);
    // A stream that yields no job adds no page, and finish then throws PageError.
    forEachPrintedJob(stream, paperWidthInches,
                      [&](const PrintedPaper& paper) { pdf.addPage(paper); });
    pdf.finish();
    return bytes;
}

} // namespace varnok
