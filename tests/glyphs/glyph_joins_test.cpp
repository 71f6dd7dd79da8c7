// Wires and symbols of the shipped sets join at the cell edges: thin wires on pixel row 3 and
// column 4, heavy lines and tracks on rows 2-4 and columns 3-5, all in colour 3.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/shipped_glyphs.hpp"

namespace varnok {
namespace {

using Pixels = std::array<std::array<int, 8>, 8>;

// The glyph as the editor loads it from the shipped file: word w of glyph g at data byte
// 2g + 8192w, pixels 0..3 in bits 7-6 .. 1-0, pixels 4..7 in bits 15-14 .. 9-8.
Pixels glyphOf(char set, int glyph) {
    const auto file = shippedLowerGlyphFile(set);
    Pixels pixels{};
    for (int w = 0; w < 8; ++w) {
        const auto at = static_cast<std::size_t>(7 + 2 * glyph + 8192 * w);
        const unsigned word = file[at] | (file[at + 1] << 8);
        for (int x = 0; x < 8; ++x) {
            const unsigned byte = x < 4 ? word & 0xFF : word >> 8;
            pixels[static_cast<std::size_t>(w)][static_cast<std::size_t>(x)] =
                static_cast<int>((byte >> (6 - 2 * (x % 4))) & 3);
        }
    }
    return pixels;
}

// Clockwise order, so a quarter turn moves each edge to the next.
enum Edge { left, top, right, bottom };
constexpr std::array<Edge, 4> allEdges{left, top, right, bottom};
const char* const edgeNames[] = {"left", "top", "right", "bottom"};

Edge turned(Edge edge, int quarters) {
    return static_cast<Edge>((static_cast<int>(edge) + quarters) % 4);
}

Edge opposite(Edge edge) {
    return turned(edge, 2);
}

int at(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// Pixel i along the edge: rows top to bottom for the side edges, columns left to right for the
// top and bottom edges.
int edgePixel(const Pixels& pixels, Edge edge, int i) {
    switch (edge) {
    case left:
        return at(pixels, 0, i);
    case right:
        return at(pixels, 7, i);
    case top:
        return at(pixels, i, 0);
    case bottom:
        return at(pixels, i, 7);
    }
    return 0;
}

std::set<int> litOn(const Pixels& pixels, Edge edge) {
    std::set<int> lit;
    for (int i = 0; i < 8; ++i) {
        if (edgePixel(pixels, edge, i) == 3) {
            lit.insert(i);
        }
    }
    return lit;
}

bool sideEdge(Edge edge) {
    return edge == left || edge == right;
}

enum class Style { thin, heavy };

// Where a lead of the style meets the edge.
std::set<int> leadOf(Style style, Edge edge) {
    const int centre = sideEdge(edge) ? 3 : 4;
    if (style == Style::thin) {
        return {centre};
    }
    return {centre - 1, centre, centre + 1};
}

std::string describe(const std::set<int>& pixels) {
    std::string text = "{";
    for (const int p : pixels) {
        text += (text.size() > 1 ? "," : "") + std::to_string(p);
    }
    return text + "}";
}

// The edges a piece leaves through.
std::set<Edge> exitsOf(const Pixels& pixels) {
    std::set<Edge> exits;
    for (const Edge edge : allEdges) {
        if (!litOn(pixels, edge).empty()) {
            exits.insert(edge);
        }
    }
    return exits;
}

// --- (a) the Alt keys' line pieces and the grounds --------------------------------------------

enum class Shape { segment, corner, tee, ground };

struct Piece {
    int first;
    Shape shape;
    Style style;
    int variants;
};

const Piece altPieces[] = {
    {132, Shape::segment, Style::thin, 4},  {136, Shape::corner, Style::thin, 4},
    {140, Shape::tee, Style::thin, 4},      {216, Shape::segment, Style::heavy, 4},
    {220, Shape::corner, Style::heavy, 4},  {224, Shape::tee, Style::heavy, 4},
    {392, Shape::segment, Style::heavy, 4}, {396, Shape::corner, Style::heavy, 4},
    {400, Shape::tee, Style::heavy, 4},     {131, Shape::ground, Style::thin, 1},
    {228, Shape::ground, Style::heavy, 4},
};

bool exitsFitShape(const std::set<Edge>& exits, Shape shape) {
    const auto has = [&](Edge e) { return exits.contains(e); };
    switch (shape) {
    case Shape::segment:
        return exits.size() == 2 && has(opposite(*exits.begin()));
    case Shape::corner:
        return exits.size() == 2 && !has(opposite(*exits.begin()));
    case Shape::tee:
        return exits.size() == 3;
    case Shape::ground:
        return exits.size() == 1;
    }
    return false;
}

// A quarter turn clockwise about the wire crossing (4, 3), where thin wires and the centre of the
// heavy bands meet; nullopt where the turned pixel leaves the cell.
std::optional<std::pair<int, int>> turnedPixel(int x, int y) {
    const int nx = 4 - (y - 3);
    const int ny = 3 + (x - 4);
    if (nx < 0 || nx > 7 || ny < 0 || ny > 7) {
        return std::nullopt;
    }
    return std::pair{nx, ny};
}

class Joins : public testing::TestWithParam<char> {};

TEST_P(Joins, AltPiecesAndGroundsLeaveThroughTheirLeadsOnly) {
    const char set = GetParam();
    for (const auto& piece : altPieces) {
        const auto first = glyphOf(set, piece.first);
        const auto firstExits = exitsOf(first);
        EXPECT_TRUE(exitsFitShape(firstExits, piece.shape)) << "glyph " << piece.first;
        if (piece.shape == Shape::ground) {
            // Variant 0 has its lead on the left; the single ground 131 hangs from its lead.
            EXPECT_EQ(firstExits, (std::set{piece.variants == 1 ? top : left}))
                << "glyph " << piece.first;
        }
        for (int v = 0; v < piece.variants; ++v) {
            const int number = piece.first + v;
            const auto pixels = glyphOf(set, number);
            for (const Edge edge : allEdges) {
                const auto lit = litOn(pixels, edge);
                const bool exits = firstExits.contains(turned(edge, 4 - v));
                EXPECT_EQ(lit, exits ? leadOf(piece.style, edge) : std::set<int>{})
                    << "glyph " << number << " " << edgeNames[edge] << " edge " << describe(lit);
                for (int i = 0; i < 8; ++i) {
                    EXPECT_NE(edgePixel(pixels, edge, i), 2)
                        << "glyph " << number << " " << edgeNames[edge] << " edge";
                }
            }
        }
    }
}

TEST_P(Joins, AltPieceVariantsAreQuarterTurnsOfTheFirst) {
    const char set = GetParam();
    for (const auto& piece : altPieces) {
        for (int v = 1; v < piece.variants; ++v) {
            const auto before = glyphOf(set, piece.first + v - 1);
            const auto after = glyphOf(set, piece.first + v);
            int differing = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const auto to = turnedPixel(x, y);
                    if (to && at(before, x, y) != at(after, to->first, to->second)) {
                        ++differing;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "glyph " << piece.first + v << " is not glyph "
                                    << piece.first + v - 1 << " turned a quarter";
        }
    }
}

// --- (b) every palette glyph's edge pixels lie on a lead ----------------------------------------

struct Exception {
    char set; // 0 for both
    int first;
    int last;
    const char* reason;
};

// Glyphs whose edge pixels are not leads by design, and (the last entries) art that still reaches
// the cell edge away from a lead and waits for a redraw. The test also fails when a listed glyph
// no longer needs its place, so the list only shrinks.
const Exception exceptions[] = {
    {0, 380, 383, "pads: the variants are pad kinds; a large pad fills the cell"},
    {0, 388, 391, "square pads: a large pad fills the cell"},
    {0, 460, 463, "oblong pads stretch across the cell"},
    {0, 420, 423, "edge finger: reaches the board edge"},
    {'E', 244, 259, "two-cell resistors: the body runs on into the other piece"},
    {'E', 272, 279, "coil pieces join one another, not a wire"},
    {'E', 312, 335, "two-cell transistors: the pieces join one another"},
    {'G', 148, 207, "gates of 2 x 3 cells: the outline runs on into the next piece"},
    {'G', 296, 327, "body pieces: 2-pixel outlines join one another; the wedge sits inside"},
    {'G', 340, 379, "timing pieces join one another on rows 1-2 and 4-5"},
};

const Exception* exceptionFor(char set, int glyph) {
    for (const auto& e : exceptions) {
        if ((e.set == 0 || e.set == set) && glyph >= e.first && glyph <= e.last) {
            return &e;
        }
    }
    return nullptr;
}

// What is wrong with the glyph's edges, or empty: a colour-3 edge pixel must lie within the
// heavy band and the band's lit pixels must include the thin lead, so a thin wire or a heavy line
// meets it; colour 2, which does not print, must not reach an edge at all.
std::string edgeFault(const Pixels& pixels) {
    for (const Edge edge : allEdges) {
        const auto lit = litOn(pixels, edge);
        const auto band = leadOf(Style::heavy, edge);
        const bool inBand = std::includes(band.begin(), band.end(), lit.begin(), lit.end());
        const bool meetsThin = lit.empty() || lit.contains(*leadOf(Style::thin, edge).begin());
        if (!inBand || !meetsThin) {
            return std::string(edgeNames[edge]) + " edge lit at " + describe(lit);
        }
        for (int i = 0; i < 8; ++i) {
            if (edgePixel(pixels, edge, i) == 2) {
                return std::string(edgeNames[edge]) + " edge uses colour 2";
            }
        }
    }
    return {};
}

TEST_P(Joins, PaletteEdgePixelsLieOnLeads) {
    const char set = GetParam();
    for (int glyph = 128; glyph <= 463; ++glyph) {
        if (glyph == 129 || glyph == 130) {
            continue; // corner mark and cursor: common, never part of a drawing's wires
        }
        const auto fault = edgeFault(glyphOf(set, glyph));
        const auto* exception = exceptionFor(set, glyph);
        if (exception == nullptr) {
            EXPECT_EQ(fault, "") << "set " << set << " glyph " << glyph;
        }
    }
}

TEST_P(Joins, EveryAwaitedRedrawStillNeedsIt) {
    const char set = GetParam();
    for (const auto& e : exceptions) {
        if (e.set != set || std::string(e.reason).rfind("awaits redraw", 0) != 0) {
            continue;
        }
        bool anyFault = false;
        for (int glyph = e.first; glyph <= e.last; ++glyph) {
            anyFault = anyFault || !edgeFault(glyphOf(set, glyph)).empty();
        }
        EXPECT_TRUE(anyFault) << "set " << set << " glyphs " << e.first << ".." << e.last
                              << " join now: drop them from the exceptions";
    }
}

// --- (c) a small circuit joins without gaps -----------------------------------------------------

constexpr int blank = 32;

// Every pair of neighbouring cells: the lead pixels (colour 3 within the heavy band) on one side
// face the same pixels on the other; the border of the drawing shows no lead at all.
void expectJoined(char set, const std::vector<std::vector<int>>& grid, const std::string& name) {
    const int rows = static_cast<int>(grid.size());
    const auto cell = [&](int c, int r) -> int {
        if (r < 0 || r >= rows || c < 0 || c >= static_cast<int>(grid[0].size())) {
            return blank;
        }
        return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    const auto leads = [&](int glyph, Edge edge) {
        const auto band = leadOf(Style::heavy, edge);
        std::set<int> lit;
        for (const int i : litOn(glyphOf(set, glyph), edge)) {
            if (band.contains(i)) {
                lit.insert(i);
            }
        }
        return lit;
    };
    for (int r = -1; r < rows; ++r) {
        for (int c = -1; c < static_cast<int>(grid[0].size()); ++c) {
            const int here = cell(c, r);
            const int east = cell(c + 1, r);
            const int south = cell(c, r + 1);
            EXPECT_EQ(leads(here, right), leads(east, left))
                << name << ": cells (" << c << ", " << r << ") " << here << " and (" << c + 1
                << ", " << r << ") " << east;
            EXPECT_EQ(leads(here, bottom), leads(south, top))
                << name << ": cells (" << c << ", " << r << ") " << here << " and (" << c << ", "
                << r + 1 << ") " << south;
        }
    }
}

struct Circuit {
    char set;
    const char* name;
    std::vector<std::vector<int>> grid;
};

// Corners in variant order: 0 left and down, 1 left and up, 2 up and right, 3 right and down.
const Circuit circuits[] = {
    {'E',
     "thin loop with resistor, diodes, battery, switch, fuse",
     {{139, 156, 176, 132, 140, 132, 136},
      {177, blank, blank, blank, 157, blank, 205},
      {143, 200, 178, 196, 141, blank, 179},
      {157, blank, blank, blank, 205, blank, 133},
      {138, 164, 202, 132, 142, 198, 137}}},
    {'E',
     "heavy loop with two-cell resistor, diodes, switch",
     {{223, 244, 248, 296, 224, 220},
      {297, blank, blank, blank, 217, 219},
      {227, 218, 338, 298, 225, 299},
      {222, 216, 216, 216, 226, 221}}},
    {'E',
     "printed circuit tracks with tees",
     {{399, 392, 400, 392, 396}, {393, blank, 393, blank, 395}, {398, 394, 402, 394, 397}}},
    {'G',
     "thin loop with signal arrows and buffers",
     {{139, 272, 328, 140, 332, 136},
      {273, blank, blank, 331, blank, 275},
      {138, 274, 132, 142, 134, 137}}},
    {'G',
     "bus loop with taps",
     {{223, 216, 224, 216, 220}, {217, blank, 217, blank, 219}, {222, 218, 226, 218, 221}}},
};

TEST_P(Joins, SampleCircuitsJoinWithoutGaps) {
    for (const auto& circuit : circuits) {
        if (circuit.set == GetParam()) {
            expectJoined(circuit.set, circuit.grid, circuit.name);
        }
    }
}

TEST(Joins, ADanglingLeadOrAGapIsCaught) {
    // The check itself: a resistor whose right neighbour is blank, a thin wire meeting a heavy
    // line, and a corner turned the wrong way must all fail.
    const std::vector<std::vector<std::vector<int>>> broken = {
        {{132, 156}}, {{132, 216}}, {{132, 137}}};
    for (const auto& grid : broken) {
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            expectJoined('E', grid, "broken");
        }
        EXPECT_GT(failures.size(), 0) << "glyphs " << grid[0][0] << ", " << grid[0][1];
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, Joins, testing::Values('E', 'G'));

} // namespace
} // namespace varnok
