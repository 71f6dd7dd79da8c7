/*
 * Builds a square RGBA picture pixel by pixel and saves it as a PNG or as C++ source text.
 * drawIcon picks a layout by size, then takes each pixel's colour from glyphColour and its alpha
 * from plateCover, which know nothing of each other. Both writers expect the bytes as drawIcon
 * leaves them: size rows of size * 4.
 */
#include "glyph-sheet/icon.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "glyph-sheet/glyph_half.hpp"

namespace varnok::tools {
namespace {

// A loop of a resistor, a capacitor and a diode: three by three cells of set E.
const Layout iconCircuit{{139, 156, 136}, {165, blankCell, 133}, {138, 176, 137}};
// Below three cells' worth of pixels the loop would blur: one resistor stands for it.
const Layout iconSymbol{{156}};

// Indexed by the glyph pixel's colour, 0..3.
constexpr std::array<std::array<std::uint8_t, 3>, 4> screenColours{
    {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};

// How much of pixel (x, y) the rounded plate covers, 0..255, from 4 x 4 samples, so the
// corners' curve is smooth at every size.
std::uint8_t plateCover(int x, int y, int size) {
    // The radius grows with the icon: 3 pixels at size 16, 6 at size 32.
    const double radius = size * 3.0 / 16.0;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4.0;
            const double py = y + (sy + 0.5) / 4.0;
            // Distance past the inner square that holds the corners' centres. It is zero between
            // them, so along the straight edges the test below passes and only corners lose
            // samples.
            const double dx = std::max({radius - px, px - (size - radius), 0.0});
            const double dy = std::max({radius - py, py - (size - radius), 0.0});
            inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
        }
    }
    // All 16 samples inside give 255, 8 give 127.
    return static_cast<std::uint8_t>(inside * 255 / 16);
}

// The screen colour of pixel (x, y): the layout in whole-pixel blocks of the largest scale that
// fits, centred; black around it.
std::uint8_t glyphColour(const std::vector<std::uint8_t>& half, const Layout& layout, int x, int y,
                         int size) {
    const int cells = static_cast<int>(layout.size());
    // Rounded down to whole pixels: size 64 with three cells gives blocks of 2 and an offset of
    // (64 - 48) / 2 = 8. A size below 8 * cells would make this 0 and the divisions below fail;
    // drawIcon refuses such sizes first. The layout must be square, as its row count serves for
    // both directions.
    const int blockSize = size / (8 * cells);
    const int offset = (size - 8 * cells * blockSize) / 2;
    const int gx = (x - offset) / blockSize;
    const int gy = (y - offset) / blockSize;
    // x and y are compared themselves because division rounds towards zero: x one left of the
    // offset would give gx = 0 and repeat the first column.
    if (x < offset || y < offset || gx >= 8 * cells || gy >= 8 * cells) {
        return 0;
    }
    const auto picture =
        pictureOf(half, layout[static_cast<std::size_t>(gy / 8)][static_cast<std::size_t>(gx / 8)]);
    return picture[static_cast<std::size_t>(gy % 8)][static_cast<std::size_t>(gx % 8)];
}

} // namespace

RgbaImage drawIcon(const std::vector<std::uint8_t>& half, int size) {
    // 24 is three cells of 8 pixels, the smallest size the loop fits, so the check below only
    // turns away sizes under 8.
    const Layout& layout = size >= 24 ? iconCircuit : iconSymbol;
    if (size < 8 * static_cast<int>(layout.size())) {
        throw std::runtime_error("an icon needs at least 8 pixels");
    }
    RgbaImage icon{size, {}};
    icon.bytes.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto& rgb = screenColours[glyphColour(half, layout, x, y, size)];
            icon.bytes.insert(icon.bytes.end(), rgb.begin(), rgb.end());
            // The colour is not multiplied by the cover, as PNG stores plain alpha.
            icon.bytes.push_back(plateCover(x, y, size));
        }
    }
    return icon;
}

void writeIconPng(const std::string& path, const RgbaImage& icon) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so later failures share this
    // clean-up and throw. The order matters: without png, info is null too, and the test stops
    // before png_jmpbuf would use it.
    if (!file || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": cannot write the icon");
    }
    png_init_io(png, file.get());
    const auto size = static_cast<png_uint_32>(icon.size);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < icon.size; ++y) {
        png_write_row(png, icon.bytes.data() + static_cast<std::size_t>(y * icon.size * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

void writeIconSource(const std::string& path, const RgbaImage& icon) {
    std::ofstream out(path);
    // The extern declarations come first because a const at namespace scope is otherwise private
    // to its source file.
    out << "// Written by glyph-sheet icon-source: the program's icon for its window.\n"
           "#include <cstdint>\n\nnamespace varnok {\n\nextern const int windowIconSize;\n"
           "extern const std::uint8_t windowIconPixels[];\nconst int windowIconSize = "
        << icon.size << ";\nconst std::uint8_t windowIconPixels[] = {";
    for (std::size_t i = 0; i < icon.bytes.size(); ++i) {
        // The cast makes the stream print a number; a uint8_t would go out as a character.
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(icon.bytes[i]) << ",";
    }
    out << "\n};\n\n} // namespace varnok\n";
    // A failed open or write leaves the stream in its failed state, so this one check covers them
    // all.
    if (!out.flush()) {
        throw std::runtime_error(path + ": cannot write the icon's source");
    }
}

} // namespace varnok::tools
