// varnok export as a user runs it: a drawing by path or by drive name, a set of four, and the
// inputs and command lines that give a message and no picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/shipped_glyphs.hpp"
#include "export/export_fixture.hpp"
#include "program/export_command.hpp"
#include "program/export_documents.hpp"
#include "services/png_image.hpp"

namespace varnok {
namespace {

using test::Cell;

// Runs the command inside the test process on files in a directory of the test's own, and keeps
// the text of the latest run in out and err.
struct ExportCommandTest : test::ExportFiles {
    std::string out;
    std::string err;

    int exportWith(const std::vector<std::string>& arguments) {
        std::ostringstream outText, errText;
        // Parsing happens outside any catch, so a bad command line leaves here as an exception; a
        // return code of 1 means that the command line was accepted but the export failed.
        const int code = app::runExport(app::parseExportCommand(arguments), outText, errText);
        out = outText.str();
        err = errText.str();
        return code;
    }

    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
    // The files of the directory whose names end in .png.
    std::vector<std::string> pictures() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            // The comparison is case-sensitive, so a drawing file called VNK-ART.PNG is not
            // counted as a picture.
            if (entry.path().extension() == ".png") {
                names.push_back(entry.path().filename().string());
            }
        }
        // Directory iteration has no specified order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ExportCommandTest, ADrawingOnADriveIsDrawnWithTheDrivesOwnGlyphs) {
    // The lower glyph file has to be there too: an upper one alone stops the export.
    test::writeFile(at("VNK-CHR.DAE"), test::Bytes(shippedLowerGlyphFile('E').begin(),
                                                   shippedLowerGlyphFile('E').end()));
    writeUpperGlyphs("VNK-CHRU.DAE", {5});
    // Glyph 5 of the upper file is number 4096 + 5 in a drawing. The cells span rows 10 to 12 and
    // columns 20 to 24, which the margin of one cell makes 5 rows and 7 columns.
    writeDrawing("VNK-ART.ABC", {{10, 20, 4096 + 5}, {12, 24, 'x'}});
    // The drive letter is given in lower case once and in upper case once, and the name abc must
    // find VNK-ART.ABC.
    ASSERT_EQ(exportWith({"--drive", "b=" + dir.path().string(), "B:abc", at("abc.png")}), 0)
        << err;
    const IndexedImage picture = readIndexedPng(at("abc.png"));
    EXPECT_EQ(picture.width, 7 * 8);
    EXPECT_EQ(picture.height, 5 * 8);
    // The installed glyph, all colour 3, in the cell one in from the top-left corner.
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(picture.at(8 + i % 8, 8 + i / 8), 3);
    }
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("7 x 5 cells"), std::string::npos) << out;
}

TEST_F(ExportCommandTest, ASetGivesFourPicturesNamedAfterTheOutput) {
    test::writeFile(at("VNK-ART4.FLS"), std::string("\"ONE\",\"TWO\",\"3\",\"FOUR\"\r\n"));
    writeDrawing("VNK-ART.ONE", {{1, 1, 'A'}});
    // The lower-case file name must still be found for the set's entry TWO.
    writeDrawing("vnk-art.two", {{5, 5, 'B'}, {6, 8, 'C'}});
    writeDrawing("VNK-ART.3", {});
    writeDrawing("VNK-ART.FOU", {{1, 120, 'D'}}); // FOUR is cut to three characters, as F2 does
    ASSERT_EQ(exportWith({"--whole", at("VNK-ART4.FLS"), at("set.png")}), 0) << err;
    EXPECT_EQ(pictures(),
              (std::vector<std::string>{"set-1.png", "set-2.png", "set-3.png", "set-4.png"}));
    // The width is settled for each drawing by itself: the second ends at column 8 and gets 98
    // columns, while the fourth has a cell in column 120 and gets 130.
    EXPECT_EQ(readIndexedPng(at("set-2.png")).width, 98 * 8);
    EXPECT_EQ(readIndexedPng(at("set-4.png")).width, 130 * 8);

    ASSERT_EQ(exportWith({at("VNK-ART4.FLS"), at("crop.png")}), 0) << err;
    // Columns 5 to 8 and a margin on both sides make 6 cells.
    EXPECT_EQ(readIndexedPng(at("crop-2.png")).width, 6 * 8);
    EXPECT_EQ(readIndexedPng(at("crop-3.png")).width, 8); // an empty drawing: one empty cell
}

TEST_F(ExportCommandTest, AnInputThatCannotBeDrawnGivesAMessageAndNoPicture) {
    const auto good = test::readFile(writeDrawing("VNK-ART.OK", {{1, 1, 'A'}}));
    test::writeFile(at("VNK-ART.CUT"), test::Bytes(good.begin(), good.end() - 2));
    test::Bytes wrongMark = good;
    wrongMark[0] = 'P';
    test::writeFile(at("VNK-ART.PNG"), wrongMark);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string drive = "a=" + dir.path().string();
    const std::vector<Case> cases{
        {{at("VNK-ART.CUT").string()}, "cut short"},
        {{at("VNK-ART.PNG").string()}, "not a drawing file"},
        {{at("VNK-ART.NONE").string()}, "no such file"},
        {{"--drive", drive, "A:nope"}, "VNK-ART.NOP: no such file"},
        {{"--drive", drive, "A:a/b"}, "cannot name a file"},
        {{"--drive", "c=" + at("nowhere").string(), "C:OK"}, "drive C has no directory"},
        {{at("VNK-ART4.FLS").string()}, "no such file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(at("out.png"));
        EXPECT_EQ(exportWith(arguments), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // A set with a missing drawing writes none of the four; an upper glyph file without its
    // lower one stops the export before anything is written.
    test::writeFile(at("VNK-ART4.FLS"), std::string("\"OK\",\"OK\",\"NO\",\"OK\"\r\n"));
    EXPECT_EQ(exportWith({at("VNK-ART4.FLS"), at("out.png")}), 1);
    EXPECT_NE(err.find("VNK-ART.NO: no such file"), std::string::npos) << err;
    // A received set's names reach the message escaped, never as codes for the terminal.
    test::writeFile(at("VNK-ART4.FLS"), std::string("\"OK\",\"\x1b]0\",\"OK\",\"OK\"\r\n"));
    EXPECT_EQ(exportWith({at("VNK-ART4.FLS"), at("out.png")}), 1);
    EXPECT_NE(err.find("VNK-ART.\\x1B]0"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    writeUpperGlyphs("VNK-CHRU.DAE", {1});
    EXPECT_EQ(exportWith({at("VNK-ART.OK"), at("out.png")}), 1);
    EXPECT_NE(err.find("VNK-CHR.DAE: missing"), std::string::npos) << err;
    EXPECT_EQ(pictures(), std::vector<std::string>{});
}

TEST_F(ExportCommandTest, NeverWritesOverItsInputOrLeavesAPartialPicture) {
    const auto drawing = writeDrawing("VNK-ART.OK", {{1, 1, 'A'}});
    const test::Bytes before = test::readFile(drawing);
    EXPECT_EQ(exportWith({drawing, drawing}), 1);
    EXPECT_NE(err.find("is a file this run reads"), std::string::npos) << err;
    EXPECT_TRUE(test::readFile(drawing) == before);
    EXPECT_EQ(exportWith({drawing, at("no/such/dir/out.png")}), 1);
    EXPECT_NE(err.find("no such directory"), std::string::npos) << err;
    // Only the finished file is ever seen: nothing else is left in the directory.
    ASSERT_EQ(exportWith({drawing, at("out.png")}), 0);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

TEST(ExportCommandLine, BadCommandLinesAreUsageErrors) {
    for (const std::vector<std::string>& arguments : {
             std::vector<std::string>{},
             {"only-one"},
             {"a", "b", "c"},
             {"--scale", "0", "a", "b"},
             {"--scale", "9", "a", "b"},
             {"--scale", "x", "a", "b"},
             // Empty values and values with more than the number are usage errors, never the
             // default or a number read from the start of the text.
             {"--scale", "", "a", "b.png"},
             {"--scale", "2x", "a", "b.png"},
             {"--scale", "0x2", "a", "b.png"},
             {"--scale", " 2", "a", "b.png"},
             {"--format", "", "a", "b.pdf"},
             {"--page", "", "a", "b.pdf"},
             {"--margin", "", "a", "b.pdf"},
             {"--margin", "0x10", "a", "b.pdf"},
             {"--margin", "10mm", "a", "b.pdf"},
             {"--margin", "5 ", "a", "b.pdf"},
             {"--margin", " 5", "a", "b.pdf"},
             {"--margin", "nan", "a", "b.pdf"},
             {"--margin", "100.5", "a", "b.pdf"},
             {"--set", "F", "a", "b"},
             {"--set", "EG", "a", "b"},
             {"--drive", "E=/tmp", "a", "b"},
             {"--paper", "--paper", "a", "b"},
             {"--bogus", "a", "b"},
         }) {
        EXPECT_THROW(app::parseExportCommand(arguments), app::CommandLineError)
            << ::testing::PrintToString(arguments);
    }
    const app::ExportCommand command =
        app::parseExportCommand({"--set", "g", "--scale", "8", "--paper", "--whole", "A:X", "o"});
    EXPECT_EQ(command.setLetter, 'G');
    EXPECT_EQ(command.scale, 8);
    EXPECT_TRUE(command.paper && command.whole);
    EXPECT_EQ(command.drawing, "A:X");
    if (app::documentsBuilt()) {
        const app::ExportCommand margins =
            app::parseExportCommand({"--margin", "12.5", "--page", "A4", "A:X", "o.pdf"});
        EXPECT_EQ(margins.marginMillimetres, 12.5);
        EXPECT_EQ(margins.page, "a4");
        EXPECT_EQ(app::parseExportCommand({"--margin", "1e1", "A:X", "o.pdf"}).marginMillimetres,
                  10);
    }
}

} // namespace
} // namespace varnok
