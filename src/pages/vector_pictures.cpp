/*
 * Draws indexed pictures as filled rectangles into a PDF or an SVG and returns the document's
 * bytes. Both entry points work out the page size, open the document and pass each picture to one
 * shared drawing routine, which lays down the background first and the lit rectangles over it.
 * Finishing the document comes last.
 */
#include "pages/vector_pictures.hpp"

#include <optional>

#include "pages/cairo_document.hpp"
#include "pages/rectangles.hpp"

namespace varnok {

namespace {

void drawPicture(CairoDocument& document, const IndexedImage& picture, double left, double top,
                 double scale) {
    // Without a palette there is no entry 0 for the background rectangle to name.
    if (picture.palette.empty()) {
        return;
    }
    // The background under the whole picture, then each colour's rectangles.
    const std::vector<ColouredRectangle> background{{0, 0, picture.width, picture.height, 0}};
    document.fillRectangles(background, picture.palette, left, top, scale, scale);
    document.fillRectangles(litPixelRectangles(picture), picture.palette, left, top, scale, scale);
}

} // namespace

std::vector<std::uint8_t> picturesAsPdf(std::span<const IndexedImage> pictures, int scale,
                                        const PageSetup& setup) {
    if (pictures.empty()) {
        throw PageError("a document needs at least one picture");
    }
    std::optional<CairoDocument> document;
    for (const IndexedImage& picture : pictures) {
        const PagePlacement place =
            placePicture(picture.width * scale, picture.height * scale, setup);
        // The document is created with its first page's size, so it has to wait for the first
        // placement; later pictures each start a new page.
        if (!document) {
            document.emplace(DocumentKind::pdf, place.pageWidth, place.pageHeight);
        } else {
            document->nextPage(place.pageWidth, place.pageHeight);
        }
        // The placement was worked out for the picture already enlarged by scale, so one pixel
        // takes both factors: scale 2 placed at 0.5 gives 1 point a pixel.
        drawPicture(*document, picture, place.left, place.top, place.scale * scale);
    }
    return document->finish();
}

std::vector<std::uint8_t> pictureAsSvg(const IndexedImage& picture, int scale) {
    CairoDocument document(DocumentKind::svg, picture.width * scale, picture.height * scale);
    drawPicture(document, picture, 0, 0, scale);
    return document.finish();
}

} // namespace varnok
