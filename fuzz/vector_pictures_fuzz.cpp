// The PDF and SVG writers on random pictures at random scales and page setups: a picture drawn
// from random cells of a drawing (with random glyphs), or a raw one of any size and palette. The
// rectangles painted in order give back exactly the picture, and each document is whole: its
// signature, its end and, for PDF, one page per picture.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/shipped_glyphs.hpp"
#include "core/state.hpp"
#include "export/drawing_picture.hpp"
#include "fuzz_check.hpp"
#include "pages/cairo_document.hpp"
#include "pages/rectangles.hpp"
#include "pages/vector_pictures.hpp"

namespace {

// Spends the input byte by byte through Bytes to build one to three indexed pictures, checks each
// one's rectangles as soon as it is built, then writes all of them to one PDF and the first to an
// SVG. Pictures drawn from cells share one editor state that is not reset between them, so cells
// and glyph words set for one picture carry over to the next.
class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
    // Gives 0 once the input is used up, so the builders finish on short input: a raw picture made
    // from no bytes is one pixel with one black palette entry.
    std::uint8_t next() { return next_ < data_.size() ? data_[next_++] : 0; }
    bool empty() const { return next_ >= data_.size(); }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t next_ = 0;
};

varnok::IndexedImage rawPicture(Bytes& bytes) {
    varnok::IndexedImage picture;
    picture.width = 1 + bytes.next() % 96;
    picture.height = 1 + bytes.next() % 96;
    const int colours = 1 + bytes.next() % 8;
    for (int k = 0; k < colours; ++k) {
        // Few shades, so entries of equal colour come up.
        const auto shade = static_cast<std::uint8_t>((bytes.next() % 3) * 0x7F);
        // Three shades and two values of the last component make six different colours, so a
        // palette of seven or eight must repeat one.
        picture.palette.push_back({shade, shade, static_cast<std::uint8_t>(k % 2 * 0xFF)});
    }
    picture.indices.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::uint8_t& index : picture.indices) {
        // The remainder keeps each index inside the palette, which checkRectangles relies on when
        // it looks the index up.
        index = static_cast<std::uint8_t>(bytes.next() % colours);
    }
    return picture;
}

varnok::IndexedImage drawnPicture(Bytes& bytes, varnok::EditorState& state) {
    const int columns =
        (bytes.next() & 1) != 0 ? varnok::largeDrawingColumns : varnok::smallDrawingColumns;
    const int cells = bytes.next() % 64;
    for (int k = 0; k < cells; ++k) {
        const int row = 1 + bytes.next() % varnok::drawingRowsInUse;
        const int column = 1 + bytes.next() % columns;
        // Cell values take nine bits, 0 to 511, the same range as the glyph numbers changed below.
        state.drawingStore.set(row, column, 1,
                               static_cast<varnok::Int>(bytes.next() | (bytes.next() & 1) << 8));
    }
    // Each pass replaces one 16-bit word of a glyph, so the rest of its shape stays as loaded.
    for (int k = bytes.next() % 8; k > 0; --k) { // glyphs of the user's own
        const long long glyph = bytes.next() | (bytes.next() & 1) << 8;
        state.glyphTable.setWord(glyph, bytes.next() % 8,
                                 static_cast<std::uint16_t>(bytes.next() << 8 | bytes.next()));
    }
    const varnok::CellBox box = (bytes.next() & 1) != 0
                                    ? varnok::wholeDrawingBox(columns)
                                    : varnok::usedCellBox(state.drawingStore, 1, columns);
    const auto colours =
        (bytes.next() & 1) != 0 ? varnok::PictureColours::paper : varnok::PictureColours::screen;
    return varnok::drawingPicture(state, 1, columns, box, 1, colours);
}

// The background, then the rectangles in order, as a document draws them.
void checkRectangles(const varnok::IndexedImage& picture) {
    // Maps each palette entry to the first one of the same colour: colours A, B, A give 0, 1, 0.
    // Without this, equal colours under different indices would count as a mismatch.
    std::vector<std::uint8_t> canonical(picture.palette.size());
    for (std::size_t k = 0; k < canonical.size(); ++k) {
        canonical[k] = static_cast<std::uint8_t>(
            std::find(picture.palette.begin(), picture.palette.end(), picture.palette[k]) -
            picture.palette.begin());
    }
    std::vector<std::uint8_t> painted(picture.indices.size(), canonical.at(0));
    for (const varnok::ColouredRectangle& r : varnok::litPixelRectangles(picture)) {
        FUZZ_CHECK(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0);
        // Must come before the painting loop, which writes to the buffer without a bounds check.
        FUZZ_CHECK(r.x + r.width <= picture.width && r.y + r.height <= picture.height);
        FUZZ_CHECK(r.colour != canonical[0]);
        for (long long y = r.y; y < r.y + r.height; ++y) {
            for (long long x = r.x; x < r.x + r.width; ++x) {
                // A later rectangle overwrites an earlier one, so the order of the list is part of
                // what is checked.
                painted[static_cast<std::size_t>(y * picture.width + x)] = r.colour;
            }
        }
    }
    for (std::size_t k = 0; k < painted.size(); ++k) {
        // Catches a lit pixel that no rectangle covered, since it still holds the background, as
        // well as one painted wrongly.
        FUZZ_CHECK(painted[k] == canonical.at(picture.indices[k]));
    }
}

std::string_view text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void checkPdf(const std::vector<std::uint8_t>& pdf, std::size_t pages) {
    const std::string_view document = text(pdf);
    FUZZ_CHECK(document.starts_with("%PDF-"));
    // Searching just the last 16 bytes makes a marker followed by much more data fail; a shorter
    // document is searched from its start, as the subtraction would wrap.
    FUZZ_CHECK(document.find("%%EOF", document.size() > 16 ? document.size() - 16 : 0) !=
               std::string_view::npos);
    FUZZ_CHECK(document.find("/Count " + std::to_string(pages)) != std::string_view::npos);
}

void checkSvg(const std::vector<std::uint8_t>& svg, const varnok::IndexedImage& picture,
              int scale) {
    const std::string_view document = text(svg);
    FUZZ_CHECK(document.starts_with("<?xml"));
    const std::size_t root = document.find("<svg");
    FUZZ_CHECK(root != std::string_view::npos);
    // The closing quote is left out so that a fraction or unit may follow the number.
    const std::string width = "width=\"" + std::to_string(picture.width * scale);
    FUZZ_CHECK(document.find(width, root) != std::string_view::npos);
    FUZZ_CHECK(document.find("</svg>") != std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(std::span(data, size));
    // One byte drives several choices: 0x45 gives page size 0, up to three pictures, glyph set G
    // and pictures drawn from cells.
    const std::uint8_t setup = bytes.next();
    const int scale = 1 + bytes.next() % varnok::maxPictureScale;
    varnok::PageSetup page;
    page.size = static_cast<varnok::PageSize>(setup % 3);
    page.marginPoints = (bytes.next() % 101) * varnok::pointsPerMillimetre;
    const std::size_t count = 1 + (setup >> 2) % 3;
    auto state = std::make_unique<varnok::EditorState>();
    // The shipped file's glyphs follow its header.
    const auto shipped = varnok::shippedLowerGlyphFile((setup & 0x40) != 0 ? 'G' : 'E');
    state->glyphTable.replaceHalf(0, varnok::GlyphHalfBytes(shipped.last(varnok::halfBytes)));
    std::vector<varnok::IndexedImage> pictures;
    // The first picture is built even from empty input because the SVG check needs one; later ones
    // need bytes left, so there may be fewer than count.
    for (std::size_t k = 0; k < count && (k == 0 || !bytes.empty()); ++k) {
        pictures.push_back((setup & 0x80) != 0 ? rawPicture(bytes) : drawnPicture(bytes, *state));
        checkRectangles(pictures.back());
    }
    checkPdf(varnok::picturesAsPdf(pictures, scale, page), pictures.size());
    checkSvg(varnok::pictureAsSvg(pictures.front(), scale), pictures.front(), scale);
    return 0;
}
