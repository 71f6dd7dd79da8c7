// glyph-sheet: contact sheets of what ships, every glyph enlarged with its number beneath.
//   glyph-sheet font OUT.png                the text font, characters 0..255
//   glyph-sheet set VNK-CHR.DAx OUT.png     a lower-half glyph file: glyphs 0..463 and 4095
//   glyph-sheet circuit VNK-CHR.DAx OUT.png a sample circuit of the set's wires and symbols,
//                                           cells side by side, so any gap at an edge shows
//   glyph-sheet palette VNK-CHR.DAx OUT.png the palette as the editor offers it: a line per
//                                           palette row, the four groups side by side, each
//                                           entry's four variants
//   glyph-sheet icon VNK-CHR.DAE SIZE OUT.png the program's icon, SIZE x SIZE pixels: a small
//                                           loop of set E's symbols in whole-pixel blocks
//   glyph-sheet icon-source VNK-CHR.DAE SIZE OUT.cpp the same picture as C++ data, the window's

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "glyph-sheet/glyph_half.hpp"
#include "glyph-sheet/icon.hpp"
#include "machine/font.hpp"
#include "services/png_image.hpp"

namespace {

using varnok::IndexedImage;
using varnok::Rgb;

// Colours 0..3 are the screen's; the rest frame the sheet.
enum Colour : std::uint8_t { black, cyan, magenta, white, paper, frame, ink };
const std::vector<Rgb> sheetPalette{{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF},
                                    {0xFF, 0xFF, 0xFF}, {0x2A, 0x2E, 0x3A}, {0x5A, 0x60, 0x70},
                                    {0xD0, 0xD4, 0xDC}};

constexpr int scale = 4;
constexpr int cellWidth = 8 * scale + 10;
constexpr int cellHeight = 8 * scale + 14;
constexpr int margin = 6;

using varnok::tools::Picture;
using varnok::tools::pictureOf;
using varnok::tools::readHalf;

struct Entry {
    int number;
    Picture picture;
};

class Sheet {
  public:
    Sheet(int columns, int rows) {
        image_.width = 2 * margin + columns * cellWidth;
        image_.height = 2 * margin + rows * cellHeight;
        image_.indices.assign(static_cast<std::size_t>(image_.width * image_.height), paper);
        image_.palette = sheetPalette;
    }

    void place(int column, int row, const Entry& entry) {
        const int left = margin + column * cellWidth + 5;
        const int top = margin + row * cellHeight + 2;
        box(left - 1, top - 1, 8 * scale + 2, 8 * scale + 2, frame);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                box(left + x * scale, top + y * scale, scale, scale,
                    entry.picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            }
        }
        const auto label = std::to_string(entry.number);
        const int textLeft = left + 4 * scale - 3 * static_cast<int>(label.size());
        for (std::size_t i = 0; i < label.size(); ++i) {
            smallDigit(textLeft + 6 * static_cast<int>(i), top + 8 * scale + 4, label[i] - '0');
        }
    }

    const IndexedImage& image() const { return image_; }

  private:
    void set(int x, int y, std::uint8_t colour) {
        image_.indices[static_cast<std::size_t>(y * image_.width + x)] = colour;
    }

    void box(int left, int top, int width, int height, std::uint8_t colour) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                set(x, y, colour);
            }
        }
    }

    // Digits of 5 x 7 pixels from the text font's own digits, shrunk by taking columns 0..5.
    void smallDigit(int left, int top, int digit) {
        const auto& rows = varnok::textFont()[static_cast<std::size_t>('0' + digit)];
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) {
                    set(left + x, top + y, ink);
                }
            }
        }
    }

    IndexedImage image_;
};

void render(const std::vector<Entry>& entries, int columns, const std::string& output) {
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    Sheet sheet(columns, rows);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int at = static_cast<int>(i);
        sheet.place(at % columns, at / columns, entries[i]);
    }
    varnok::writeIndexedPng(output, sheet.image());
}

std::vector<Entry> fontEntries() {
    std::vector<Entry> entries;
    for (int c = 0; c < 256; ++c) {
        Entry entry{c, {}};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on =
                    varnok::textFont()[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] &
                    (0x80 >> x);
                entry.picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    on ? white : black;
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<Entry> setEntries(const std::string& path) {
    const auto half = readHalf(path);
    std::vector<Entry> entries;
    for (int g = 0; g <= 463; ++g) {
        entries.push_back({g, pictureOf(half, g)});
    }
    entries.push_back({4095, pictureOf(half, 4095)});
    return entries;
}

// Row r of the sheet: entry r of groups 0 to 3, each with its four variants.
std::vector<Entry> paletteEntries(const std::string& path) {
    const auto half = readHalf(path);
    std::vector<Entry> entries;
    for (int row = 0; row < 21; ++row) {
        for (int group = 0; group < 4; ++group) {
            for (int variant = 0; variant < 4; ++variant) {
                const int g = 128 + 84 * group + 4 * row + variant;
                entries.push_back({g, pictureOf(half, g)});
            }
        }
    }
    return entries;
}

using varnok::tools::blankCell;
using varnok::tools::Layout;

// One circuit per line style of the set, each a closed loop so every lead meets another: thin
// wires (group 0), heavy lines or buses (groups 1 and 2), printed-circuit tracks (group 3).
// Corners in variant order: 0 left and down, 1 left and up, 2 up and right, 3 right and down.
std::vector<Layout> sampleCircuits(bool logicSet) {
    if (logicSet) {
        return {
            {{139, 272, 328, 140, 332, 136},
             {273, blankCell, blankCell, 331, blankCell, 275},
             {138, 274, 132, 142, 134, 137}},
            {{223, 216, 224, 216, 220},
             {217, blankCell, 217, blankCell, 219},
             {222, 218, 226, 218, 221}},
            {{399, 392, 400, 392, 396},
             {393, blankCell, 393, blankCell, 395},
             {398, 394, 402, 394, 397}},
        };
    }
    return {
        {{139, 156, 176, 132, 140, 132, 136},
         {177, blankCell, blankCell, blankCell, 157, blankCell, 205},
         {143, 200, 178, 196, 141, blankCell, 179},
         {157, blankCell, blankCell, blankCell, 205, blankCell, 133},
         {138, 164, 202, 132, 142, 198, 137}},
        {{223, 244, 248, 296, 224, 220},
         {297, blankCell, blankCell, blankCell, 217, 219},
         {227, 218, 338, 298, 225, 299},
         {222, 216, 216, 216, 226, 221}},
        {{399, 392, 400, 392, 396},
         {393, blankCell, 393, blankCell, 395},
         {398, 394, 402, 394, 397}},
    };
}

// The circuits one below the other, cells touching as on the screen, each pixel a square of
// circuitScale.
void renderCircuits(const std::string& path, const std::string& output) {
    constexpr int circuitScale = 6;
    constexpr int cellPixels = 8 * circuitScale;
    const auto half = readHalf(path);
    const auto name = std::filesystem::path(path).filename().string();
    const auto layouts =
        sampleCircuits(!name.empty() && (name.back() == 'G' || name.back() == 'g'));
    std::size_t columns = 0;
    int rows = 0;
    for (const auto& layout : layouts) {
        columns = std::max(columns, layout[0].size());
        rows += static_cast<int>(layout.size()) + 1;
    }
    IndexedImage image;
    image.width = 2 * margin + static_cast<int>(columns) * cellPixels;
    image.height = 2 * margin + (rows - 1) * cellPixels;
    image.indices.assign(static_cast<std::size_t>(image.width * image.height), paper);
    image.palette = sheetPalette;
    int top = margin;
    for (const auto& layout : layouts) {
        for (std::size_t r = 0; r < layout.size(); ++r) {
            for (std::size_t c = 0; c < layout[r].size(); ++c) {
                const auto picture = pictureOf(half, layout[r][c]);
                for (int y = 0; y < 8 * circuitScale; ++y) {
                    for (int x = 0; x < 8 * circuitScale; ++x) {
                        const int px = margin + static_cast<int>(c) * cellPixels + x;
                        const int py = top + static_cast<int>(r) * cellPixels + y;
                        image.indices[static_cast<std::size_t>(py * image.width + px)] =
                            picture[static_cast<std::size_t>(y / circuitScale)]
                                   [static_cast<std::size_t>(x / circuitScale)];
                    }
                }
            }
        }
        top += (static_cast<int>(layout.size()) + 1) * cellPixels;
    }
    varnok::writeIndexedPng(output, image);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders contact sheets of the text font and of the glyph sets."};
    app.require_subcommand(1);
    std::string output;
    std::string input;
    auto* font = app.add_subcommand("font", "the text font");
    font->add_option("output", output, "PNG to write")->required();
    auto* set = app.add_subcommand("set", "a lower-half glyph file");
    set->add_option("file", input, "glyph file (VNK-CHR.DAE or VNK-CHR.DAG)")->required();
    set->add_option("output", output, "PNG to write")->required();
    auto* circuit = app.add_subcommand("circuit", "a sample circuit of a glyph set");
    circuit->add_option("file", input, "glyph file (VNK-CHR.DAE or VNK-CHR.DAG)")->required();
    circuit->add_option("output", output, "PNG to write")->required();
    auto* palette = app.add_subcommand("palette", "the palette of a glyph set, row by row");
    palette->add_option("file", input, "glyph file (VNK-CHR.DAE or VNK-CHR.DAG)")->required();
    palette->add_option("output", output, "PNG to write")->required();
    int size = 0;
    auto* icon = app.add_subcommand("icon", "the program's icon");
    icon->add_option("file", input, "glyph file of set E (VNK-CHR.DAE)")->required();
    icon->add_option("size", size, "width and height in pixels")
        ->required()
        ->check(CLI::Range(8, 1024));
    icon->add_option("output", output, "PNG to write")->required();
    auto* iconSource = app.add_subcommand("icon-source", "the icon as C++ data, for the window");
    iconSource->add_option("file", input, "glyph file of set E (VNK-CHR.DAE)")->required();
    iconSource->add_option("size", size, "width and height in pixels")
        ->required()
        ->check(CLI::Range(8, 1024));
    iconSource->add_option("output", output, "C++ source to write")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        if (icon->parsed()) {
            varnok::tools::writeIconPng(output, varnok::tools::drawIcon(readHalf(input), size));
            return 0;
        }
        if (iconSource->parsed()) {
            varnok::tools::writeIconSource(output, varnok::tools::drawIcon(readHalf(input), size));
            return 0;
        }
        if (circuit->parsed()) {
            renderCircuits(input, output);
            return 0;
        }
        if (palette->parsed()) {
            render(paletteEntries(input), 16, output);
            return 0;
        }
        // Sets: 16 to a row, so each palette row of the sheet holds four entries with their four
        // variants.
        render(font->parsed() ? fontEntries() : setEntries(input), 16, output);
    } catch (const std::exception& error) {
        std::cerr << "glyph-sheet: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
