// The user's guide's worked example: the key script in docs/ draws a lamp in the bit-mapped mode,
// installs it, places it twice, saves the drawing and leaves with the glyph file saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "services/disk_fixture.hpp"

namespace varnok::test {
namespace {

int word(const Bytes& file, std::size_t index) {
    return file[7 + 2 * index] | (file[8 + 2 * index] << 8);
}

TEST(InstallExample, TheLampIsFourGlyphsInTwoPlaces) {
    const TempDir dir;
    const std::string drive = "'" + (dir.path() / "A").string() + "'";
    const std::string varnok = std::string("'") + VARNOK_BINARY + "' ";
    const std::string keys = std::string("'") + VARNOK_DOCS_DIR + "/install-example.keys'";
    ASSERT_EQ(std::system((varnok + "--glyph-files " + drive + " >/dev/null").c_str()), 0);
    ASSERT_EQ(
        std::system(
            (varnok + "--headless --keys " + keys + " --drive A=" + drive + " >/dev/null").c_str()),
        0);

    // Upper half, plane by plane: word w of glyph 4096 + g at g + 4096 w.
    const Bytes glyphs = readFile(dir.path() / "A" / "VNK-CHRU.DAE");
    ASSERT_EQ(glyphs.size(), 65542u);
    auto inked = [&](int g) {
        int rows = 0;
        for (int w = 0; w < 8; ++w) {
            rows += word(glyphs, static_cast<std::size_t>(g + 4096 * w)) != 0 ? 1 : 0;
        }
        return rows;
    };
    for (int g = 0; g < 4; ++g) {
        EXPECT_GE(inked(g), 4) << "glyph " << 4096 + g;
    }
    EXPECT_EQ(inked(4), 0) << "four glyphs only";

    // Drawing rows 12 and 13, columns 19 and 20 and, copied, 25 and 26 (cell r + 81 c).
    const Bytes drawing = readFile(dir.path() / "A" / "VNK-ART.LMP");
    ASSERT_EQ(drawing.size(), 19847u);
    int expected = 4096;
    for (int r = 12; r <= 13; ++r) {
        for (int c = 19; c <= 20; ++c) {
            EXPECT_EQ(word(drawing, static_cast<std::size_t>(r + 81 * c)), expected);
            EXPECT_EQ(word(drawing, static_cast<std::size_t>(r + 81 * (c + 6))), expected);
            ++expected;
        }
    }
    EXPECT_EQ(word(drawing, 11 + 81 * 18), 32) << "the mark is cleared";
}

} // namespace
} // namespace varnok::test
