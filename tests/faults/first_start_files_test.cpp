// What the first start puts on the default drive A: each shipped glyph file it lacks (a start
// killed between the two must not leave set G without its file for good) and printer codes
// that fit the print preview, so F8 prints after "N" to the printer question. Files that are
// there stay as they are.

#include <gtest/gtest.h>

#include <fstream>

#include "core/shipped_glyphs.hpp"
#include "support/temp_dir.hpp"
#include "support/varnok_process.hpp"

namespace varnok::test {
namespace {

constexpr std::string_view shippedCodes = "51,24,51,13,76,192,3\r\n";

struct FirstStart : ::testing::Test {
    TempDir dir;
    std::filesystem::path a = dir.path() / "data" / "varnok" / "A";

    // Starts with set G, prints the empty drawing fast, and returns what the printer got.
    std::string printWithSetG() {
        const auto keys = dir.path() / "print.keys";
        std::ofstream(keys) << "\"A\" Enter \"N\" Enter \"S\" Enter \"G\" Enter F8 \"f\" Enter\n";
        const auto job = dir.path() / "job.bin";
        const Outcome outcome = runVarnok(
            dir.path(), {"--headless", "--keys", keys.string(), "--printer", job.string()});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.err.find("start-up"), std::string::npos) << outcome.err;
        return contents(job);
    }
};

TEST_F(FirstStart, AFreshDriveAGetsGlyphFilesAndPrinterCodesSoF8Prints) {
    const std::string job = printWithSetG();
    EXPECT_EQ(contents(a / "VNK-PRN.CDE"), shippedCodes);
    for (const char* name : {"VNK-CHR.DAE", "VNK-CHR.DAG"}) {
        EXPECT_EQ(std::filesystem::file_size(a / name), 65542u) << name;
    }
    // Reset, then the shipped line spacing ESC 3 24 of fast printing.
    EXPECT_EQ(job.rfind("\x1b@\r\n\x1b\x33\x18", 0), 0u) << "the printer got " << job.size();
}

TEST_F(FirstStart, OnlyTheMissingFilesAreInstalled) {
    std::filesystem::create_directories(a);
    writeShippedGlyphFiles(a);
    std::filesystem::remove(a / "VNK-CHR.DAG"); // as a kill between the two files leaves it
    std::ofstream(a / "VNK-CHR.DAE", std::ios::app) << "the user's own tail";
    const auto ownGlyphs = contents(a / "VNK-CHR.DAE");
    std::ofstream(a / "vnk-prn.cde") << "51,12,51,13,76,192,3\r\n"; // codes of the user's own
    const std::string job = printWithSetG();
    EXPECT_EQ(contents(a / "VNK-CHR.DAE"), ownGlyphs);
    EXPECT_EQ(std::filesystem::file_size(a / "VNK-CHR.DAG"), 65542u);
    EXPECT_EQ(contents(a / "vnk-prn.cde"), "51,12,51,13,76,192,3\r\n");
    EXPECT_FALSE(std::filesystem::exists(a / "VNK-PRN.CDE"));
    EXPECT_EQ(job.rfind("\x1b@\r\n\x1b\x33\x0c", 0), 0u) << "the printer got " << job.size();
}

} // namespace
} // namespace varnok::test
