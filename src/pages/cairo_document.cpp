#include "pages/cairo_document.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace varnok {

namespace {

double channel(std::uint8_t value) {
    return value / 255.0;
}

} // namespace

// cairo's write function: the sink's exception cannot pass through cairo, so it is kept and
// raised again by check().
struct CairoWriter {
    static cairo_status_t write(void* document, const unsigned char* data, unsigned int length) {
        auto* self = static_cast<CairoDocument*>(document);
        if (self->sinkFailure_) {
            return CAIRO_STATUS_WRITE_ERROR;
        }
        try {
            self->sink_(std::span<const std::uint8_t>(data, length));
        } catch (...) {
            self->sinkFailure_ = std::current_exception();
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

CairoDocument::CairoDocument(DocumentKind kind, double width, double height)
    : CairoDocument(kind, width, height, [this](std::span<const std::uint8_t> bytes) {
          bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
      }) {}

CairoDocument::CairoDocument(DocumentKind kind, double width, double height, ByteSink sink)
    : sink_(std::move(sink)) {
    if (kind == DocumentKind::pdf) {
        surface_ = cairo_pdf_surface_create_for_stream(CairoWriter::write, this, width, height);
    } else {
        surface_ = cairo_svg_surface_create_for_stream(CairoWriter::write, this, width, height);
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
    if (sinkFailure_) {
        std::rethrow_exception(sinkFailure_);
    }
    cairo_status_t status = cairo_surface_status(surface_);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_status(cairo_);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PageError(std::string("cannot draw the page: ") + cairo_status_to_string(status));
    }
}

void CairoDocument::setTitle(const std::string& title) {
    if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_PDF) {
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "varnok");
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

// Each rectangle is drawn as a line along its longer side, as thick as its shorter side, with
// square ends cut flush: the same area as the rectangle in half the numbers, which is what
// writing a page of many rectangles costs. Lines of one colour and thickness are one stroke.
void CairoDocument::fillRectangles(std::span<const ColouredRectangle> rectangles,
                                   std::span<const Rgb> colours, double left, double top,
                                   double scaleX, double scaleY) {
    // (colour, across the rows, thickness in units) to the rectangles drawn so.
    std::map<std::tuple<std::uint8_t, bool, long long>, std::vector<const ColouredRectangle*>>
        strokes;
    for (const ColouredRectangle& r : rectangles) {
        const bool alongRow =
            static_cast<double>(r.width) * scaleX >= static_cast<double>(r.height) * scaleY;
        strokes[{r.colour, alongRow, alongRow ? r.height : r.width}].push_back(&r);
    }
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
    for (const auto& [key, group] : strokes) {
        const auto& [colour, alongRow, thickness] = key;
        cairo_new_path(cairo_);
        for (const ColouredRectangle* r : group) {
            const double x = left + static_cast<double>(r->x) * scaleX;
            const double y = top + static_cast<double>(r->y) * scaleY;
            const double w = static_cast<double>(r->width) * scaleX;
            const double h = static_cast<double>(r->height) * scaleY;
            if (alongRow) {
                cairo_move_to(cairo_, x, y + h / 2);
                cairo_line_to(cairo_, x + w, y + h / 2);
            } else {
                cairo_move_to(cairo_, x + w / 2, y);
                cairo_line_to(cairo_, x + w / 2, y + h);
            }
        }
        const Rgb& rgb = colours[colour];
        cairo_set_source_rgb(cairo_, channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
        cairo_set_line_width(cairo_, static_cast<double>(thickness) * (alongRow ? scaleY : scaleX));
        cairo_stroke(cairo_);
    }
    check();
}

void dropTransparencyGroups(std::vector<std::uint8_t>& pdf) {
    static constexpr std::string_view group = "/Group <<";
    static constexpr std::string_view transparency = "/S /Transparency";
    static constexpr std::string_view closing = ">>";
    auto at = pdf.begin();
    for (;;) {
        at = std::search(at, pdf.end(), group.begin(), group.end());
        if (at == pdf.end()) {
            return;
        }
        // cairo writes the group's dictionary with no dictionary inside it.
        const auto close =
            std::search(at + group.size(), pdf.end(), closing.begin(), closing.end());
        if (close == pdf.end()) {
            return;
        }
        const auto end = close + closing.size();
        if (std::search(at, end, transparency.begin(), transparency.end()) != end) {
            std::fill(at, end, static_cast<std::uint8_t>(' '));
        }
        at = end;
    }
}

std::vector<std::uint8_t> CairoDocument::finish() {
    cairo_show_page(cairo_);
    cairo_surface_finish(surface_);
    check();
    return std::move(bytes_);
}

} // namespace varnok
