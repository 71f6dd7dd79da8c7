// What export reads: drawing files (and which are large), glyph files and set files, with a
// clear message for each input that cannot be made into a picture.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/shipped_glyphs.hpp"
#include "export/export_fixture.hpp"
#include "export/picture_sources.hpp"

namespace varnok {
namespace {

using test::Cell;

// Each test writes files into the fixture's temporary directory, runs a reader on them and checks
// either what it returns or the text of the PictureInputError it throws. The readers fill the
// drawing store and glyph table of one EditorState, which a fresh fixture gives each test. Within
// a test that state carries over from call to call, so a test that needs an empty store must reset
// it itself.
struct PictureSources : test::ExportFiles {
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();

    // Only PictureInputError becomes text; another exception escapes and fails the test. An
    // accepted file gives an empty string, in which no expected message can be found.
    std::string messageOf(const std::filesystem::path& file) {
        try {
            readDrawingForPicture(file, state->drawingStore, 0);
        } catch (const PictureInputError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(PictureSources, AFileHoldingTheWholeBlockOrGlyphsBeyondColumn98IsLarge) {
    struct Case {
        std::vector<Cell> cells;
        std::size_t length;
        int columns;
    };
    // The whole block is 81 rows by 131 columns of two-byte cells, 2 * 81 * 131 = 21222 bytes,
    // stored column by column. Cell (37, 122) therefore starts at 2 * (37 + 81 * 122) = 19838 and
    // is the last word within 19840 bytes. At 21222 bytes the length alone makes a drawing large,
    // even with no cells set.
    const std::vector<Case> cases{
        {{}, 19840, 98},
        {{{80, 98, 'A'}}, 19840, 98}, // the last column of a small drawing
        {{{1, 99, 'A'}}, 19840, 130},
        {{{37, 122, 'A'}}, 19840, 130},            // the last cell the fixed length holds
        {{{40, 110, 32}, {9, 100, 0}}, 19840, 98}, // blanks show nothing
        {{{9, 100, 9000}}, 19840, 98},             // nor a number that names no glyph
        {{{80, 130, 'A'}}, 21222, 130},
        {{}, 21222, 130},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty store, so that glyphs read for an earlier case cannot
        // affect the column count.
        state->drawingStore = DrawingStore{};
        const auto file = writeDrawing("VNK-ART.T", c.cells, c.length);
        EXPECT_EQ(readDrawingForPicture(file, state->drawingStore, 0), c.columns)
            << c.cells.size() << " cells, length " << c.length;
    }
}

TEST_F(PictureSources, InputsThatAreNoDrawingSayWhatIsWrong) {
    const auto good = test::readFile(writeDrawing("VNK-ART.OK", {{1, 1, 'A'}}));
    // The header takes 7 bytes, so 1000 bytes of file leave the 993 data bytes the message
    // reports.
    test::Bytes truncated(good.begin(), good.begin() + 1000);
    test::Bytes wrongMark = good;
    wrongMark[0] = 0xFE;
    test::writeFile(dir.path() / "short", truncated);
    test::writeFile(dir.path() / "mark", wrongMark);
    test::writeFile(dir.path() / "empty", test::Bytes{});
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0); // no writer: must not wait
    // Joining an empty name to the path gives the directory itself, and "missing" is a name no
    // file was written under.
    for (const auto& [name, message] :
         {std::pair{"short", "cut short: its header states 19840 data bytes, it holds 993"},
          std::pair{"mark", "not a drawing file"}, std::pair{"empty", "not a drawing file"},
          std::pair{"missing", "no such file"}, std::pair{"", "is a directory"},
          std::pair{"pipe", "not a regular file"}}) {
        EXPECT_NE(messageOf(dir.path() / name).find(message), std::string::npos)
            << name << ": " << messageOf(dir.path() / name);
    }
}

TEST_F(PictureSources, GlyphsComeFromTheDriveOrTheShippedSet) {
    GlyphTable& table = state->glyphTable;
    EXPECT_EQ(loadGlyphsForPicture(dir.path(), 'G', table), GlyphOrigin::shipped);
    std::vector<std::uint8_t> shipped(halfBytes);
    decodeMemoryImage(shippedLowerGlyphFile('G'), shipped);
    EXPECT_TRUE(std::equal(shipped.begin(), shipped.end(), table.halfBytesOf(0).begin()));

    // The drive's own files, found in any case; the upper half only beside its lower half.
    writeUpperGlyphs("vnk-chru.dae", {7});
    // The lower-case upper file must be found here, or the shipped set would be used and nothing
    // thrown.
    try {
        loadGlyphsForPicture(dir.path(), 'E', table);
        ADD_FAILURE() << "an upper glyph file without its lower file is drawn with";
    } catch (const PictureInputError& error) {
        EXPECT_NE(std::string(error.what()).find("VNK-CHR.DAE: missing"), std::string::npos)
            << error.what();
    }
    // The two iterators come from separate calls, so both calls must refer to the same storage.
    test::writeFile(dir.path() / "VNK-CHR.DAE", test::Bytes(shippedLowerGlyphFile('E').begin(),
                                                            shippedLowerGlyphFile('E').end()));
    EXPECT_EQ(loadGlyphsForPicture(dir.path(), 'E', table), GlyphOrigin::driveWithUpper);
    // Row word 3 of k = 7 lies at bytes 2 * 7 + 8192 * 3 = 24590 and 24591, both 0xFF. The next
    // glyph stays 0, which shows that the words land at the right number.
    EXPECT_EQ(table.word(4096 + 7, 3), 0xFFFF);
    EXPECT_EQ(table.word(4096 + 8, 3), 0);
}

TEST_F(PictureSources, ASetFileNamesFourDrawings) {
    // Quotes are optional, as the bare C shows; three names are too few.
    test::writeFile(dir.path() / "VNK-ART4.FLS", std::string("\"A\",\"BB\",C,\"LONGNAME\"\r\n"));
    EXPECT_EQ(readSetNames(dir.path() / "VNK-ART4.FLS"), (SetNames{"A", "BB", "C", "LONGNAME"}));
    test::writeFile(dir.path() / "VNK-ART4.FLS", std::string("\"A\",\"B\",\"C\"\r\n"));
    EXPECT_THROW(readSetNames(dir.path() / "VNK-ART4.FLS"), PictureInputError);
    EXPECT_TRUE(isSetFileName("vnk-art4.fls"));
    EXPECT_FALSE(isSetFileName("VNK-ART.FLS"));
}

} // namespace
} // namespace varnok
