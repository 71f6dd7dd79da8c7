#include "pages/cairo_document.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <string>

namespace varnok {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

double channel(std::uint8_t value) {
    return value / 255.0;
}

} // namespace

CairoDocument::CairoDocument(DocumentKind kind, double width, double height) {
    if (kind == DocumentKind::pdf) {
        surface_ = cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, width, height);
    } else {
        surface_ = cairo_svg_surface_create_for_stream(appendBytes, &bytes_, width, height);
        // One unit a pixel, so the picture shows at its size where it is placed.
        cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PX);
    }
    cairo_ = cairo_create(surface_);
    check();
}

CairoDocument::~CairoDocument() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

void CairoDocument::check() const {
    cairo_status_t status = cairo_surface_status(surface_);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_status(cairo_);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PageError(std::string("cannot draw the page: ") + cairo_status_to_string(status));
    }
}

void CairoDocument::nextPage(double width, double height) {
    cairo_show_page(cairo_);
    cairo_pdf_surface_set_size(surface_, width, height);
    check();
}

void CairoDocument::fillPage(const Rgb& colour, double width, double height) {
    cairo_set_source_rgb(cairo_, channel(colour[0]), channel(colour[1]), channel(colour[2]));
    cairo_rectangle(cairo_, 0, 0, width, height);
    cairo_fill(cairo_);
}

void CairoDocument::fillRectangles(std::span<const ColouredRectangle> rectangles,
                                   std::span<const Rgb> colours, double left, double top,
                                   double scaleX, double scaleY) {
    std::size_t first = 0;
    while (first < rectangles.size()) {
        const std::uint8_t colour = rectangles[first].colour;
        std::size_t end = first;
        cairo_new_path(cairo_);
        for (; end < rectangles.size() && rectangles[end].colour == colour; ++end) {
            const ColouredRectangle& r = rectangles[end];
            cairo_rectangle(cairo_, left + static_cast<double>(r.x) * scaleX,
                            top + static_cast<double>(r.y) * scaleY,
                            static_cast<double>(r.width) * scaleX,
                            static_cast<double>(r.height) * scaleY);
        }
        const Rgb& rgb = colours[colour];
        cairo_set_source_rgb(cairo_, channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
        cairo_fill(cairo_);
        first = end;
    }
    check();
}

std::vector<std::uint8_t> CairoDocument::finish() {
    cairo_show_page(cairo_);
    cairo_surface_finish(surface_);
    check();
    return std::move(bytes_);
}

} // namespace varnok
