#include <gtest/gtest.h>

#include <map>
#include <set>

#include "glyphc/glyph_source.hpp"

namespace varnok::glyphs {
namespace {

std::map<int, GlyphPixels> commonGlyphs() {
    std::map<int, GlyphPixels> glyphs;
    const auto file =
        readGlyphSource(std::string(VARNOK_ASSETS_DIR) + "/glyphs/common.glyphs", maxGlyphNumber);
    for (const auto& glyph : file.glyphs) {
        glyphs[glyph.number] = glyph.pixels;
    }
    return glyphs;
}

enum class Edge { top, bottom, left, right };

std::array<std::uint8_t, 8> edge(const GlyphPixels& pixels, Edge which) {
    std::array<std::uint8_t, 8> line{};
    for (std::size_t i = 0; i < 8; ++i) {
        switch (which) {
        case Edge::top:
            line[i] = pixels[0][i];
            break;
        case Edge::bottom:
            line[i] = pixels[7][i];
            break;
        case Edge::left:
            line[i] = pixels[i][0];
            break;
        case Edge::right:
            line[i] = pixels[i][7];
            break;
        }
    }
    return line;
}

bool isBlank(const std::array<std::uint8_t, 8>& line) {
    return std::all_of(line.begin(), line.end(), [](auto p) { return p == 0; });
}

// The message box: 1 2...2 3 over 4 ... 4 over 6 2...2 5. Every pair of cells that meet in the
// box shows the same line on both sides of their common edge, so the frame has no gap.
TEST(CommonGlyphs, MessageBoxFrameJoins) {
    const auto glyphs = commonGlyphs();
    struct Meeting {
        int first;
        int second;
        bool sideBySide; // else the second lies below the first
    };
    const Meeting meetings[] = {{1, 2, true},  {2, 2, true},  {2, 3, true},  {6, 2, true},
                                {2, 5, true},  {1, 4, false}, {3, 4, false}, {4, 4, false},
                                {4, 6, false}, {4, 5, false}};
    for (const auto& m : meetings) {
        const auto a = edge(glyphs.at(m.first), m.sideBySide ? Edge::right : Edge::bottom);
        const auto b = edge(glyphs.at(m.second), m.sideBySide ? Edge::left : Edge::top);
        EXPECT_FALSE(isBlank(a)) << m.first << " and " << m.second;
        EXPECT_EQ(a, b) << m.first << " and " << m.second;
    }
    // The outside of the frame stays clear.
    EXPECT_TRUE(isBlank(edge(glyphs.at(1), Edge::top)));
    EXPECT_TRUE(isBlank(edge(glyphs.at(1), Edge::left)));
    EXPECT_TRUE(isBlank(edge(glyphs.at(3), Edge::right)));
    EXPECT_TRUE(isBlank(edge(glyphs.at(5), Edge::bottom)));
}

bool allDifferent(const std::map<int, GlyphPixels>& glyphs, const std::vector<int>& numbers) {
    std::set<GlyphPixels> seen;
    for (const int g : numbers) {
        seen.insert(glyphs.at(g));
    }
    return seen.size() == numbers.size() && !seen.contains(GlyphPixels{});
}

// Each ruler tells its labels apart; the row labels are the column labels of the same numbers,
// and glyph 24, which labels both row 10 and column 130, reads "10".
TEST(CommonGlyphs, RulerLabelsAreDistinctWithinEachRuler) {
    const auto glyphs = commonGlyphs();
    std::vector<int> columnLabels;
    for (int g = 11; g <= 23; ++g) {
        columnLabels.push_back(g);
    }
    EXPECT_TRUE(allDifferent(glyphs, columnLabels));
    EXPECT_TRUE(allDifferent(glyphs, {24, 25, 26, 27, 28, 29, 30, 31}));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(glyphs.at(23 + n), glyphs.at(11 + n)) << "label " << 10 * n;
    }
}

TEST(CommonGlyphs, MarksDifferFromEveryLabelAndEachOther) {
    const auto glyphs = commonGlyphs();
    std::vector<int> numbers{7, 8, 9, 10, 129, 130}; // 4095, shown by the install, is blank
    for (int g = 11; g <= 23; ++g) {
        numbers.push_back(g);
    }
    EXPECT_TRUE(allDifferent(glyphs, numbers));
}

} // namespace
} // namespace varnok::glyphs
