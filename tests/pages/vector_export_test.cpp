// PDF and SVG exports, rendered back by poppler and librsvg, show the PNG export of the same
// drawing at the same scale pixel for pixel, away from the edges of the lit areas.

#include <gtest/gtest.h>

#include <sstream>

#include "export/export_fixture.hpp"
#include "program/export_command.hpp"
#include "services/png_image.hpp"
#include "support/rendered_pages.hpp"

namespace varnok {
namespace {

using test::Cell;

// The two renderers must be found first; then exports run inside the test process, and err holds
// what the last run printed.
struct VectorExport : test::ExportFiles {
    std::string err;

    void SetUp() override {
        // Without either renderer there is nothing to compare with, so the test is skipped and its
        // body does not run.
        if (!test::haveProgram("pdftoppm") || !test::haveProgram("rsvg-convert")) {
            GTEST_SKIP() << "pdftoppm (poppler-utils) or rsvg-convert (librsvg2-bin) missing";
        }
    }

    int exportCode(const std::vector<std::string>& arguments) {
        std::ostringstream out, errors;
        const int code = app::runExport(app::parseExportCommand(arguments), out, errors);
        err = errors.str();
        return code;
    }
    // Returns nothing because ASSERT_EQ may only stand in a void function; a test that expects a
    // failure calls exportCode itself.
    void exportWith(const std::vector<std::string>& arguments) {
        ASSERT_EQ(exportCode(arguments), 0) << err;
    }
    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }

    // A drawing of text and symbols of every kind, glyphs of the font and of the library.
    std::filesystem::path busyDrawing(const std::string& name) {
        std::vector<Cell> cells;
        // The first number runs from 3 to 8 and the second from 4 to 23. The codes step by 29 from
        // 33: the last, k = 119, is 33 + 3451 = 3484, so the modulo never wraps and no code comes
        // twice.
        for (int k = 0; k < 120; ++k) {
            cells.push_back({3 + k / 20, 4 + k % 20, static_cast<Int>(33 + k * 29 % 4000)});
        }
        return writeDrawing(name, cells);
    }
};

TEST_F(VectorExport, PdfAndSvgShowThePngInBothColourSchemes) {
    const auto drawing = busyDrawing("VNK-ART.BUSY");
    // "--scale" only labels the default scheme in failure messages, as both rounds pass --scale 4;
    // the second round adds --paper.
    for (const char* colours : {"--scale", "--paper"}) {
        std::vector<std::string> options{"--scale", "4"};
        if (std::string(colours) == "--paper") {
            options.push_back("--paper");
        }
        auto with = [&](std::vector<std::string> more) {
            more.insert(more.begin(), options.begin(), options.end());
            return more;
        };
        exportWith(with({drawing, at("busy.png")}));
        // With no margin the page is as large as the picture, and 72 dpi gives one pixel to the
        // point, so page and PNG compare without an offset.
        exportWith(with({"--margin", "0", drawing, at("busy.pdf")}));
        exportWith(with({drawing, at("busy.svg")}));
        const IndexedImage png = readIndexedPng(at("busy.png"));
        const auto pages = test::renderPdf(at("busy.pdf"), 72, dir.path());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width, png.width);
        EXPECT_EQ(pages[0].height, png.height);
        EXPECT_TRUE(test::sameAwayFromEdges(png, pages[0])) << "PDF " << colours;
        const test::RgbPicture svg = test::renderSvg(at("busy.svg"), dir.path());
        EXPECT_EQ(svg.width, png.width);
        EXPECT_EQ(svg.height, png.height);
        EXPECT_TRUE(test::sameAwayFromEdges(png, svg)) << "SVG " << colours;
    }
}

TEST_F(VectorExport, ASetAsOneFileHasAPageForEachDrawingWithItsMargin) {
    // The drawing listed as FOUR is stored as VNK-ART.FOU, its name cut to three letters.
    // VNK-ART.3 has no cells and still has to get a page.
    test::writeFile(at("VNK-ART4.FLS"), std::string("\"ONE\",\"TWO\",\"3\",\"FOUR\"\r\n"));
    busyDrawing("VNK-ART.ONE");
    writeDrawing("VNK-ART.TWO", {{5, 5, 'B'}, {6, 8, 'C'}});
    writeDrawing("VNK-ART.3", {});
    writeDrawing("VNK-ART.FOU", {{1, 120, 'D'}});
    // Gives set-1.png to set-4.png, which the pages are compared with below.
    exportWith({"--scale", "2", at("VNK-ART4.FLS"), at("set.png")});
    // A margin of 2 inches is 144 points: 144 pixels at 72 dpi.
    exportWith(
        {"--scale", "2", "--single-file", "--margin", "50.8", at("VNK-ART4.FLS"), at("set.pdf")});
    EXPECT_FALSE(std::filesystem::exists(at("set-1.pdf")));
    const auto pages = test::renderPdf(at("set.pdf"), 72, dir.path());
    ASSERT_EQ(pages.size(), 4u);
    // Each page has the size of its own drawing: the margin adds 144 on both sides, 288 to width
    // and height, and moves the picture's corner to (144, 144).
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const IndexedImage png = readIndexedPng(at("set-" + std::to_string(k + 1) + ".png"));
        EXPECT_EQ(pages[k].width, png.width + 2 * 144) << k;
        EXPECT_EQ(pages[k].height, png.height + 2 * 144) << k;
        EXPECT_TRUE(test::sameAwayFromEdges(png, pages[k], 144, 144)) << "page " << k + 1;
    }
}

TEST_F(VectorExport, A4AndLetterPagesTurnForAWideDrawing) {
    const auto drawing = busyDrawing("VNK-ART.BUSY"); // 22 x 8 cells: wider than high
    exportWith({"--page", "a4", drawing, at("a4.pdf")});
    exportWith({"--page", "Letter", "--margin", "0", drawing, at("letter.pdf")});
    const auto a4 = test::renderPdf(at("a4.pdf"), 72, dir.path());
    ASSERT_EQ(a4.size(), 1u);
    // A4 is not a whole number of points, so one pixel either way is accepted; Letter, 11 x 8.5
    // inches, is exactly 792 x 612.
    EXPECT_NEAR(a4[0].width, 842, 1); // 841.9 x 595.3 points
    EXPECT_NEAR(a4[0].height, 595, 1);
    const auto letter = test::renderPdf(at("letter.pdf"), 72, dir.path());
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(letter[0].width, 792);
    EXPECT_EQ(letter[0].height, 612);
    // Fit without a margin: the picture (black background) reaches both sides of the sheet.
    const int middle = letter[0].height / 2;
    EXPECT_EQ(letter[0].at(1, middle), (Rgb{0, 0, 0}));
    EXPECT_EQ(letter[0].at(790, middle), (Rgb{0, 0, 0}));
    // The picture is wider in proportion than the sheet, so its width sets the scale and a white
    // strip is left above it.
    EXPECT_EQ(letter[0].at(396, 1), (Rgb{255, 255, 255}));
}

TEST_F(VectorExport, ReplacesOnlyADocumentOfItsOwnKind) {
    const auto drawing = busyDrawing("VNK-ART.BUSY");
    test::writeFile(at("notes.pdf"), std::string("my notes, not a PDF\n"));
    EXPECT_EQ(exportCode({drawing, at("notes.pdf")}), 1);
    EXPECT_NE(err.find("is not a PDF document"), std::string::npos) << err;
    // The text written above is 20 bytes long: the refused export must not have emptied or
    // replaced it.
    EXPECT_EQ(test::readFile(at("notes.pdf")).size(), 20u);
    exportWith({drawing, at("a.pdf")});
    exportWith({"--page", "a4", drawing, at("a.pdf")}); // a PDF is replaced by a new one
    exportWith({drawing, at("a.svg")});
    exportWith({"--scale", "2", drawing, at("a.svg")});
    // --format svg overrides the .pdf ending, so the PDF written above is checked as an SVG
    // document and refused.
    EXPECT_EQ(exportCode({drawing, "--format", "svg", at("a.pdf")}), 1);
    EXPECT_NE(err.find("is not an SVG document"), std::string::npos) << err;
}

TEST(ExportDocumentOptions, AreForTheirFormatOnly) {
    // Unknown formats and page sizes, margins out of range and options the output format does not
    // take. The last list fails although its name ends in .pdf, because --format svg decides. Only
    // the parser runs, so none of the files need exist.
    for (const std::vector<std::string>& arguments : {
             std::vector<std::string>{"--format", "gif", "a", "b"},
             {"--page", "a5", "a", "b.pdf"},
             {"--page", "a4", "a", "b.png"},
             {"--page", "a4", "a", "b.svg"},
             {"--margin", "-1", "a", "b.pdf"},
             {"--margin", "101", "a", "b.pdf"},
             {"--single-file", "a", "b.svg"},
             {"--format", "svg", "--margin", "3", "a", "b.pdf"},
         }) {
        EXPECT_THROW(app::parseExportCommand(arguments), app::CommandLineError)
            << ::testing::PrintToString(arguments);
    }
    struct Case {
        std::vector<std::string> arguments;
        app::PictureFormat format;
    };
    // An explicit --format wins over the ending, letter case does not matter, and a missing or
    // unknown ending such as .jpeg falls back to PNG.
    for (const Case& c : std::vector<Case>{
             {{"a", "b.PDF"}, app::PictureFormat::pdf},
             {{"a", "b.svg"}, app::PictureFormat::svg},
             {{"a", "b"}, app::PictureFormat::png},
             {{"a", "b.jpeg"}, app::PictureFormat::png},
             {{"--format", "PDF", "a", "b.png"}, app::PictureFormat::pdf},
         }) {
        EXPECT_EQ(app::outputFormat(app::parseExportCommand(c.arguments)), c.format)
            << ::testing::PrintToString(c.arguments);
    }
}

} // namespace
} // namespace varnok
