// Print jobs as PDF pages: rendered back by poppler at the preview's resolution, each page shows
// the PNG preview of its job pixel for pixel away from the dot edges, on paper of its true size.

#include "pages/paper_pages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "print/print_test_support.hpp"
#include "print_preview/print_jobs.hpp"
#include "support/rendered_pages.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

using test::Bytes;

// The preview as the PNG tool writes it: one grey a strike count.
IndexedImage previewPicture(const PrintedPaper& paper, int dpi) {
    const PreviewImage preview = renderPrintedPaper(paper, dpi);
    IndexedImage picture{preview.width, preview.height, preview.strikes, {}};
    for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = previewGrey(strikes);
        picture.palette.push_back(Rgb{grey, grey, grey});
    }
    return picture;
}

// Lines of a fast job: stripes, single pins and full columns, so dots overlap along the line.
Bytes fastJob(int lines, int pattern) {
    std::vector<Bytes> all;
    for (int line = 0; line < lines; ++line) {
        Bytes bytes = test::blankLine();
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            const auto byte = (k / (3 + line + pattern)) % 4 == 0 ? 0xFF : (k % 7 == 0 ? 0x81 : 0);
            bytes[k] = static_cast<std::uint8_t>(byte);
        }
        all.push_back(bytes);
    }
    return test::fastStream(all);
}

// A corrected job: each line struck three times, darker than the single strikes.
Bytes correctedJob() {
    Bytes bytes{27, 64, 13, 10};
    Bytes line = test::blankLine();
    for (std::size_t k = 100; k < 700; ++k) {
        line[k] = k % 50 < 25 ? 0xF0 : 0x0F;
    }
    for (int pass = 0; pass < 4; ++pass) {
        test::append(bytes, test::correctedPass(line, 3, 24));
    }
    return bytes;
}

TEST(PaperPages, EachJobOfAStreamIsAPageShowingItsPreview) {
    if (!test::haveProgram("pdftoppm")) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) missing";
    }
    const test::TempDir dir;
    const std::vector<Bytes> jobs{fastJob(12, 0), correctedJob(), fastJob(3, 5)};
    Bytes stream;
    for (const Bytes& job : jobs) {
        test::append(stream, job);
    }
    const auto papers = printedJobs(stream);
    ASSERT_EQ(papers.size(), jobs.size());
    const auto pdf = printedPapersAsPdf(papers);
    std::ofstream(dir.path() / "jobs.pdf", std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    constexpr int dpi = 144;
    const auto pages = test::renderPdf(dir.path() / "jobs.pdf", dpi, dir.path());
    ASSERT_EQ(pages.size(), jobs.size());
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        // The preview of the job printed alone.
        const PrintedPaper alone = interpretPrinterStream(jobs[k]);
        const IndexedImage preview = previewPicture(alone, dpi);
        // Gaps between dots narrower than a pixel are edges too: found at four times the detail.
        const IndexedImage fine = previewPicture(alone, 4 * dpi);
        EXPECT_EQ(pages[k].width, 8.5 * dpi) << k;
        EXPECT_EQ(pages[k].height, 11 * dpi) << k;
        EXPECT_TRUE(test::sameAwayFromEdges(preview, pages[k], 0, 0, {&fine, 4}))
            << "job " << k + 1;
        // Below what the job printed the sheet is blank.
        EXPECT_EQ(pages[k].at(pages[k].width / 2, pages[k].height - 2), (Rgb{255, 255, 255}));
    }
}

TEST(PaperPages, AJobIsWhatItPrintsUpToTheNextReset) {
    // Bytes 27, 64 inside the bit image are dots, not a reset.
    const Bytes job{27, 64, 13, 10, 27, 76, 2, 0, 27, 64, 27, 64, 13, 10};
    const auto papers = printedJobs(job);
    ASSERT_EQ(papers.size(), 1u);
    // The same paper as the job's bytes before the last reset give, whose line end only feeds.
    const PrintedPaper alone = interpretPrinterStream(std::span(job).first(10));
    EXPECT_EQ(papers[0].strikes, alone.strikes);
    EXPECT_EQ(papers[0].lengthUnits, alone.lengthUnits);
    EXPECT_LT(papers[0].lengthUnits, interpretPrinterStream(job).lengthUnits);
    const auto blank = printedJobs(Bytes{13, 10}); // nothing printed: one blank page
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(blank[0].strikes.empty());
}

TEST(PaperPages, AJobLongerThanASheetGetsALongerPage) {
    const PrintedPaper paper = interpretPrinterStream(fastJob(110, 1)); // 110 lines of 1/9 inch
    ASSERT_GT(paper.lengthUnits, 11 * previewUnitsPerInchY);
    const std::vector<PrintedPaper> papers{paper};
    const auto pdf = printedPapersAsPdf(papers);
    const std::string text(pdf.begin(), pdf.end());
    const double points = static_cast<double>(paper.lengthUnits) / 3;
    EXPECT_NE(text.find(std::to_string(static_cast<int>(points))), std::string::npos);
}

// The pages a print queue gets: each on the queue's sheet, every struck dot black where the
// preview keeps its greys, no transparency group (which the queue's filters would rasterise),
// a title and a creator; the document still reads whole after its groups are blanked.
TEST(PaperPages, PagesForAPrinterLieOnItsSheetInBlackWithoutATransparencyGroup) {
    if (!test::haveProgram("pdftoppm")) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) missing";
    }
    const test::TempDir dir;
    const Bytes job = fastJob(4, 2);
    const PaperLayout forPrinter{.sheet = sheetOf(PageSize::a4, 0), .ink = Ink::black};
    std::vector<std::uint8_t> printed = printerStreamAsPdf(job, 8.5, forPrinter);
    const std::string before(printed.begin(), printed.end());
    ASSERT_NE(before.find("/S /Transparency"), std::string::npos) << "cairo drew no group";
    dropTransparencyGroups(printed);
    const std::vector<std::uint8_t> previewed = printerStreamAsPdf(job);
    struct Darkest {
        int width, height;
        std::uint8_t grey;
    };
    const auto darkest = [&](const std::vector<std::uint8_t>& pdf, const char* name) {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()),
                   static_cast<std::streamsize>(pdf.size()));
        const auto work = dir.path() / (std::string(name) + ".pages");
        std::filesystem::create_directories(work);
        // At 144 dpi the runs of dots cover whole pixels, which show their ink unsmoothed.
        const auto pages = test::renderPdf(path, 144, work);
        EXPECT_EQ(pages.size(), 1u) << name;
        Darkest found{0, 0, 255};
        if (!pages.empty()) {
            found = {pages[0].width, pages[0].height, 255};
            for (const std::uint8_t value : pages[0].rgb) {
                found.grey = std::min(found.grey, value);
            }
        }
        return found;
    };
    const std::string text(printed.begin(), printed.end());
    EXPECT_EQ(text.find("/Transparency"), std::string::npos);
    EXPECT_NE(text.find("/Title (varnok drawing)"), std::string::npos);
    EXPECT_NE(text.find("/Creator (varnok)"), std::string::npos);
    const Darkest onSheet = darkest(printed, "printed.pdf");
    EXPECT_NEAR(onSheet.width, 210 / 25.4 * 144, 1); // A4
    EXPECT_NEAR(onSheet.height, 297 / 25.4 * 144, 1);
    EXPECT_EQ(onSheet.grey, 0) << "a struck dot is black";
    const Darkest preview = darkest(previewed, "previewed.pdf");
    EXPECT_EQ(preview.width, 8.5 * 144);
    EXPECT_GE(preview.grey, previewGrey(maxPreviewStrikes)) << "the preview keeps its greys";
    EXPECT_GT(preview.grey, 0);
}

} // namespace
} // namespace varnok
