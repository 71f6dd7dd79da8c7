#pragma once
// A PDF or SVG document drawn with cairo into memory, so that the caller stores it whole or not
// at all, or handed on as cairo writes it, for documents of many pages. Only the files of this
// room see cairo.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/rectangles.hpp"
#include "services/png_image.hpp"

struct _cairo;
struct _cairo_surface;

namespace varnok {

// cairo could not draw or write the document; the message says why.
class PageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class DocumentKind { pdf, svg };

class CairoDocument {
  public:
    // The first page's size in points. An SVG document has only one page, in pixels of its
    // points.
    CairoDocument(DocumentKind kind, double width, double height);
    // Where the bytes go as cairo writes them, instead of memory (finish then returns none). A
    // sink that throws ends the document: the exception comes out of the call that was drawing.
    using ByteSink = std::function<void(std::span<const std::uint8_t>)>;
    CairoDocument(DocumentKind kind, double width, double height, ByteSink sink);
    ~CairoDocument();
    CairoDocument(const CairoDocument&) = delete;
    CairoDocument& operator=(const CairoDocument&) = delete;

    // The PDF's title, and this program as its creator.
    void setTitle(const std::string& title);
    // A PDF page after the first, and its size.
    void nextPage(double width, double height);
    void fillPage(const Rgb& colour, double width, double height);
    // The rectangles at (left, top) and scale points per unit, in their colours (indices into
    // colours). Where rectangles overlap, the later colour in the palette's order shows.
    void fillRectangles(std::span<const ColouredRectangle> rectangles, std::span<const Rgb> colours,
                        double left, double top, double scaleX, double scaleY);
    // Ends the document and returns its bytes.
    std::vector<std::uint8_t> finish();

  private:
    void check() const;
    friend struct CairoWriter; // cairo's write function

    std::vector<std::uint8_t> bytes_;
    ByteSink sink_;
    std::exception_ptr sinkFailure_;
    _cairo_surface* surface_ = nullptr;
    _cairo* cairo_ = nullptr;
};

// The document's pages made plain pages: cairo puts each in a transparency group, which makes
// the filters of a print queue draw the page as a raster. The group is blanked in place, so the
// document's offsets stay true.
void dropTransparencyGroups(std::vector<std::uint8_t>& pdf);

} // namespace varnok
