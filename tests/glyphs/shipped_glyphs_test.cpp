/*
 * Checks that the lower-half glyph files of sets E and G agree at each stage: source text,
 * compiled file, bytes embedded in the program, and files written to a directory. The
 * parameterised tests run once per set letter. Most of them load the compiled file into a
 * GlyphTable and compare its pixels with the assembled sources or the text font, while one ties
 * the embedded bytes to the compiled file. The remaining tests use temporary directories to check
 * which file names get written and which existing files block an install.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/shipped_glyphs.hpp"
#include "core/state.hpp"
#include "glyphc/glyph_set.hpp"
#include "machine/font.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers notice it through
// their size or content checks.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string asset(const std::string& name) {
    return std::string(VARNOK_ASSETS_DIR) + "/" + name;
}

// The set's sources as the compiler reads them.
std::map<int, glyphs::SourceGlyph> setSources(char letter) {
    const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
    auto font = glyphs::readGlyphSource(asset("font/cp437.glyphs"), 255);
    auto common = glyphs::readGlyphSource(asset("glyphs/common.glyphs"), glyphs::maxGlyphNumber);
    auto set =
        glyphs::readGlyphSource(asset("glyphs/set-" + lower + ".glyphs"), glyphs::maxGlyphNumber);
    return glyphs::assembleLowerHalf(font, common, set);
}

// A glyph table whose lower half was loaded from the file as the start-up loads it: the data
// bytes copied to the start of the half.
void loadLowerHalf(GlyphTable& table, std::span<const std::uint8_t> file) {
    // A failed ASSERT returns from this helper only: the calling test goes on with the table
    // unloaded. The size check must come first because bytes 5 and 6 are read next.
    ASSERT_GE(file.size(), 7u);
    // The length is stored low byte first: 0xFF, 0xFF gives 65535, so the whole file is 7 + 65535
    // = 65542 bytes.
    const std::size_t length = file[5] | (file[6] << 8);
    ASSERT_EQ(file.size(), 7u + length);
    table.rewriteHalf(0, [&](std::span<std::uint8_t> half) {
        std::copy(file.begin() + 7, file.end(), half.begin());
    });
}

// The low byte holds pixels 0 to 3 and the high byte 4 to 7, leftmost in the top bits. For x = 5
// the high byte is shifted by 6 - 2 * 1 = 4, which leaves bits 13-12 of the word.
int pixelOf(const GlyphTable& table, int glyph, int x, int y) {
    const unsigned word = table.word(glyph, y);
    const unsigned byte = x < 4 ? word & 0xFF : word >> 8;
    return static_cast<int>((byte >> (6 - 2 * (x % 4))) & 3);
}

class ShippedSet : public testing::TestWithParam<char> {
  protected:
    std::filesystem::path compiledFile() const {
        return std::filesystem::path(VARNOK_GENERATED_DIR) /
               (std::string("VNK-CHR.DA") + GetParam());
    }
};

TEST_P(ShippedSet, IsAMemoryImageOfTheFirst65535BytesOfTheHalf) {
    const auto file = readFile(compiledFile());
    ASSERT_EQ(file.size(), 65542u);
    EXPECT_EQ(file[0], 0xFD);
    // The OR is zero only if all four bytes are zero.
    EXPECT_EQ(file[1] | file[2] | file[3] | file[4], 0);
    EXPECT_EQ(file[5], 0xFF);
    EXPECT_EQ(file[6], 0xFF);
}

TEST_P(ShippedSet, LoadedIntoTheTableGivesBackTheSourcePixels) {
    auto table = std::make_unique<GlyphTable>();
    // This word fills bytes 65534 and 65535 of the half, with 0xA5 in the latter. The load
    // replaces the first and must leave the second alone.
    table->setWord(4095, 7, 0xA500); // the byte no file holds
    loadLowerHalf(*table, readFile(compiledFile()));
    EXPECT_EQ(table->halfBytesOf(0)[65535], 0xA5);
    // Left in place, the marker would show as pixels 2, 2, 1, 1 in the right half of the glyph's
    // last row and spoil the comparison below.
    table->setWord(4095, 7, 0);

    const auto sources = setSources(GetParam());
    for (int g = 0; g < glyphsPerHalf; ++g) {
        const auto found = sources.find(g);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // A number without a source glyph must be blank in the table.
                const int expected =
                    found == sources.end()
                        ? 0
                        : found->second
                              .pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                ASSERT_EQ(pixelOf(*table, g, x, y), expected)
                    << "glyph " << g << " pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_P(ShippedSet, CharactersAreTheTextFontPixelForPixel) {
    auto table = std::make_unique<GlyphTable>();
    loadLowerHalf(*table, readFile(compiledFile()));
    for (int c = 32; c <= 127; ++c) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Font rows hold one bit per pixel with the leftmost in bit 7, so x = 5 tests
                // 0x04. A set bit must become colour 3 and a clear one 0; colours 1 and 2 both
                // fail.
                const bool inFont =
                    (textFont()[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] &
                     (0x80 >> x)) != 0;
                EXPECT_EQ(pixelOf(*table, c, x, y), inFont ? 3 : 0)
                    << "character " << c << " pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// The install captures its two corner cells while they show glyph 4095: anything visible there
// would be installed as a glyph into both corners of every object.
TEST_P(ShippedSet, TheInstallCornerGlyphIsBlank) {
    auto table = std::make_unique<GlyphTable>();
    loadLowerHalf(*table, readFile(compiledFile()));
    for (int y = 0; y < 8; ++y) {
        // The file does not supply the high byte of row 7, so there the check also depends on what
        // a new table holds.
        EXPECT_EQ(table->word(4095, y), 0) << "row " << y;
    }
}

TEST_P(ShippedSet, EmbeddedFileIsTheCompiledFile) {
    const auto embedded = shippedLowerGlyphFile(GetParam());
    const auto lowerCase = shippedLowerGlyphFile(static_cast<char>(GetParam() - 'A' + 'a'));
    const auto compiled = readFile(compiledFile());
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), compiled.begin(), compiled.end()));
    // Comparing the pointers demands that both letter cases return the same storage, not just
    // equal bytes.
    EXPECT_EQ(lowerCase.data(), embedded.data());
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSet, testing::Values('E', 'G'));

TEST(ShippedGlyphs, NoFileForOtherLetters) {
    EXPECT_TRUE(shippedLowerGlyphFile('F').empty());
    EXPECT_TRUE(shippedLowerGlyphFile('\0').empty());
}

TEST(ShippedGlyphs, WritesBothFilesInUpperCase) {
    test::TempDir dir;
    // Neither directory level exists yet, so the writer has to create both.
    const auto target = dir.path() / "new" / "drive";
    writeShippedGlyphFiles(target);
    for (const char letter : {'E', 'G'}) {
        const auto written = readFile(target / (std::string("VNK-CHR.DA") + letter));
        const auto shipped = shippedLowerGlyphFile(letter);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), shipped.begin(), shipped.end()));
    }
    // The count catches any extra file left beside the two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(ShippedGlyphs, InstallsEachMissingFileAndTouchesNoneThatIsThere) {
    struct Case {
        std::vector<std::string> present;
        bool installsE;
        bool installsG;
    };
    // Each file is decided separately: a present name blocks its own letter in any mix of cases,
    // while near misses such as VNK-CHR.DAE.BAK block nothing.
    const Case cases[] = {
        {{}, true, true},
        {{"VNK-CHRU.DAE", "VNK-ART.1HP", "VNK-CHR.DAF", "VNK-CHR.DAE.BAK"}, true, true},
        {{"VNK-CHR.DAE"}, false, true}, // what a start killed between the two files leaves
        {{"VNK-CHR.DAG"}, true, false},
        {{"vnk-chr.dag"}, true, false},
        {{"Vnk-Chr.daE", "VNK-CHR.DAG"}, false, false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        for (const auto& name : c.present) {
            std::ofstream(dir.path() / name) << "kept";
        }
        installShippedGlyphFilesIfMissing(dir.path());
        for (const auto& name : c.present) {
            EXPECT_EQ(readFile(dir.path() / name).size(), 4u) << name << " was touched";
        }
        const auto shipped = [&](const char* name) {
            // Size tells an installed file from a 4-byte "kept" one, even where the file system
            // ignores case and this name opens vnk-chr.dag.
            return std::filesystem::exists(dir.path() / name) &&
                   readFile(dir.path() / name).size() == 65542u;
        };
        const std::string first = c.present.empty() ? "" : c.present[0];
        EXPECT_EQ(shipped("VNK-CHR.DAE"), c.installsE) << "first present: " << first;
        EXPECT_EQ(shipped("VNK-CHR.DAG"), c.installsG) << "first present: " << first;
    }
}

} // namespace
} // namespace varnok
