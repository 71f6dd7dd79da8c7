// The user's symbol catalogue (docs/SYMBOLS.md) says what the palette holds: every row of both
// sets, at the glyph number of its group and row, under the name the window title shows.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "core/palette_names.hpp"

namespace varnok::test {
namespace {

TEST(SymbolCatalogue, EveryPaletteRowOfBothSetsWithItsGlyphAndName) {
    std::ifstream in(std::string(VARNOK_DOCS_DIR) + "/SYMBOLS.md");
    ASSERT_TRUE(in) << "docs/SYMBOLS.md";
    const std::regex setHeading(R"(^## Set ([EG])\b.*)");
    const std::regex groupHeading(R"(^### Group ([1-4])\b.*)");
    const std::regex row(R"(^\| (\d+) \| (\d+) \| ([a-z0-9_-]+) \| .+ \|$)");
    char set = 0;
    int group = 0;
    std::set<std::pair<char, int>> seen;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, setHeading)) {
            set = m[1].str()[0];
        } else if (std::regex_match(line, m, groupHeading)) {
            group = std::stoi(m[1]);
        } else if (std::regex_match(line, m, row)) {
            SCOPED_TRACE(line);
            ASSERT_NE(set, 0);
            const int glyph = std::stoi(m[2]);
            EXPECT_EQ(glyph, 128 + 84 * (group - 1) + 4 * (std::stoi(m[1]) - 1));
            EXPECT_EQ(m[3].str(), shippedPaletteName(set, glyph));
            EXPECT_TRUE(seen.insert({set, glyph}).second) << "listed twice";
        }
    }
    EXPECT_EQ(seen.size(), 2u * 84u);
}

} // namespace
} // namespace varnok::test
