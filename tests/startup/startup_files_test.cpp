// The printer code file written at start-up, the glyph table loaded, and the three start-up
// failure handlers: which failures ask the questions again and which start the editor anyway.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/shipped_glyphs.hpp"
#include "startup/startup_files.hpp"
#include "startup/startup_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

// Answers to the three printer code prompts that follow a "Y". They hold 2 + 2 + 3 = 7 numbers,
// which end up in this order in printerCodes and, joined by commas and closed by CR LF, in
// VNK-PRN.CDE.
const std::vector<std::string> threeCodeLines{"27,51", "-27,65", "27,75,192"};

// True when only zeros stand from index first to the end. With first equal to the size the range
// is empty and the result is true; first must not be larger than that.
bool zeroFrom(std::span<const std::uint8_t> bytes, std::size_t first) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end(),
                       [](std::uint8_t b) { return b == 0; });
}

// Compares as many bytes as prefix holds and ignores the rest. The three-iterator std::equal does
// not check the second range, so bytes must be at least as long as prefix.
bool startsWith(std::span<const std::uint8_t> bytes, const std::vector<std::uint8_t>& prefix) {
    return std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The rectangle around the message place: every pixel of its outline in colour 3.
bool showsMessageFrame(const Screen& screen) {
    for (int x = 64; x <= 244; ++x) {
        if (screen.pixel(x, 172) != 3 || screen.pixel(x, 188) != 3) {
            return false;
        }
    }
    for (int y = 172; y <= 188; ++y) {
        if (screen.pixel(64, y) != 3 || screen.pixel(244, y) != 3) {
            return false;
        }
    }
    return true;
}

TEST(StartupFiles, YesWritesTheSevenCodesAsOneRecord) {
    // Answers are queued before the run, in the order of the questions: drive, printer codes, the
    // code lines after a "Y", drawing size, glyph set. One too many or too few shifts the later
    // ones to the wrong question.
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    run.putUpperGlyphFile(run.driveA.path());
    run.answerAll({"A", "Y"});
    run.answerAll(threeCodeLines);
    run.answerAll({"S", "E"});
    run.run();

    EXPECT_EQ(fileContents(run.driveA.path() / "VNK-PRN.CDE"), "27,51,-27,65,27,75,192\r\n");
    EXPECT_EQ(run.ctx.state.printerCodes, (std::array<Int, 7>{27, 51, -27, 65, 27, 75, 192}));
    EXPECT_TRUE(run.host.started);
    EXPECT_TRUE(run.pauses.empty());
}

TEST(StartupFiles, AnythingButYLeavesAnExistingPrinterCodeFileUntouched) {
    // The whole answer counts: "YES" begins with the right letter and still does not write, nor
    // does an empty line. Each answer gets its own StartupRun, so no directory, key or state
    // carries over.
    for (const std::string answer : {"N", "n", "", "x", "YES"}) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        StartupRun run;
        run.putLowerGlyphFile(run.driveA.path());
        const auto codeFile = run.driveA.path() / "VNK-PRN.CDE";
        writeFile(codeFile, "1,2,3,4,5,6,7\r\n");
        const std::string before = fileContents(codeFile);
        run.answerAll({"A", answer, "S", "E"});
        run.run();

        EXPECT_TRUE(run.host.started);
        EXPECT_EQ(fileContents(codeFile), before);
        // The old record is not read in either: the codes stay zero although 1 to 7 lie on the
        // drive.
        EXPECT_EQ(run.ctx.state.printerCodes, (std::array<Int, 7>{}));
    }
}

TEST(StartupFiles, LowerCaseDriveIsUsedAsTyped) {
    StartupRun run;
    // The file name ends in a capital G while the answer below is "g", so the load must find it
    // from the lower-case letter. No upper file is put there, which does not keep the editor from
    // starting.
    run.putLowerGlyphFile(run.driveB.path(), 'G');
    run.answerAll({"b", "Y"});
    run.answerAll(threeCodeLines);
    run.answerAll({"L", "g"});
    run.run();

    EXPECT_TRUE(run.host.started);
    EXPECT_EQ(run.ctx.state.driveLetter, "b");
    EXPECT_EQ(run.ctx.state.drawingColumns, 130);
    EXPECT_EQ(fileContents(run.driveB.path() / "VNK-PRN.CDE"), "27,51,-27,65,27,75,192\r\n");
    EXPECT_TRUE(
        startsWith(run.ctx.state.glyphTable.halfBytesOf(0), halfPattern(fullHalfLength, 1)));
}

TEST(StartupFiles, BothHalvesLoadAndTheLastByteOfEachIsLeftAlone) {
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    run.putUpperGlyphFile(run.driveA.path());
    run.answerAll({"A", "N", "S", "E"});
    run.run();

    GlyphTable& table = run.ctx.state.glyphTable;
    EXPECT_TRUE(run.host.started);
    EXPECT_TRUE(startsWith(table.halfBytesOf(0), halfPattern(fullHalfLength, 1)));
    EXPECT_TRUE(startsWith(table.halfBytesOf(1), halfPattern(fullHalfLength, 2)));
    // The file holds 65,535 bytes, the most its 16-bit length word can state. They fill the
    // indexes 0 to 65,534, and the last byte of the half keeps its zero.
    EXPECT_EQ(table.halfBytesOf(0)[halfBytes - 1], 0);
    EXPECT_EQ(table.halfBytesOf(1)[halfBytes - 1], 0);
    EXPECT_EQ(run.ctx.state.failureTrap.handler, &upperGlyphFileFailed);
}

// The glyph files shipped with the program load as the lower half of either set.
TEST(StartupFiles, ShippedGlyphFilesLoadForBothSets) {
    for (const char set : {'E', 'G'}) {
        SCOPED_TRACE(set);
        StartupRun run;
        writeShippedGlyphFiles(run.driveA.path());
        run.answerAll({"A", "N", "S", std::string(1, set)});
        run.run();

        const auto file = shippedLowerGlyphFile(set);
        ASSERT_GT(file.size(), 7u);
        // The length word has its low byte first, and the shift binds tighter than the |. Bytes
        // 0x34 and 0x12, for instance, would give 0x1234 = 4,660. The assertion before this line
        // keeps both reads inside the file.
        const std::size_t stated = file[5] | static_cast<std::size_t>(file[6]) << 8;
        ASSERT_EQ(file.size(), 7 + stated);
        const auto lower = run.ctx.state.glyphTable.halfBytesOf(0);
        EXPECT_TRUE(std::equal(file.begin() + 7, file.end(), lower.begin()));
        EXPECT_TRUE(run.host.started);
        EXPECT_TRUE(run.pauses.empty());
        EXPECT_NE(textAt(run.ctx.screen, 2, 13, 6), "VARNOK") << "the title screen is cleared";
        EXPECT_EQ(run.ctx.state.drawingColumns, 98);
        EXPECT_EQ(run.ctx.state.glyphSetLetter, std::string(1, set));
    }
}

TEST(StartupFiles, MissingLowerGlyphFileShowsItsMessageAndAsksAgain) {
    StartupRun run; // drive A holds nothing, drive B the glyph files
    run.putLowerGlyphFile(run.driveB.path());
    // The failed load sends the run back to the drive question, so the second round needs a full
    // set of answers. Drive B has no upper file, and the editor starts all the same.
    run.answerAll({"A", "N", "S", "E"});
    run.answerAll({"B", "N", "S", "E"});
    run.run();

    ASSERT_EQ(run.pauses.size(), 1u);
    const Screen& message = run.pauses.front();
    EXPECT_TRUE(showsMessageFrame(message));
    EXPECT_EQ(textAt(message, 23, 10, 21), "   file not found    ");
    // Handler B draws over the title screen, which is not cleared.
    EXPECT_EQ(textAt(message, 2, 13, 6), "VARNOK");
    // These 19 characters end just before the "? " of the prompt, so the check does not depend on
    // the answer typed after it.
    EXPECT_EQ(textAt(message, 17, 9, 19), "DISK DRIVE (A - D)-");

    EXPECT_TRUE(run.host.started);
    EXPECT_EQ(run.ctx.state.driveLetter, "B");
    EXPECT_TRUE(
        startsWith(run.ctx.state.glyphTable.halfBytesOf(0), halfPattern(fullHalfLength, 1)));
}

TEST(StartupFiles, AfterTheLowerFileMessageTheTitleAndDriveQuestionReturn) {
    StartupRun run;
    run.answerAll({"A", "N", "S", "E"});
    run.run(); // ends at the drive question of the second pass
    const Screen& screen = run.ctx.screen;

    EXPECT_FALSE(run.host.started);
    EXPECT_EQ(run.ctx.state.failureTrap.handler, &lowerGlyphFileFailed);
    EXPECT_EQ(screen.textRow, 17);
    EXPECT_EQ(textAt(screen, 2, 13, 6), "VARNOK");
    EXPECT_EQ(textAt(screen, 17, 9, 21), "DISK DRIVE (A - D)-? ");
    // The message area is redrawn from the empty drawing: the frame and message are gone.
    for (int y = 168; y < 192; ++y) {
        // These are whole 8-pixel cells around the frame, whose outline runs from x 64 to 244 and
        // from y 172 to 188. ASSERT stops at the first wrong pixel instead of reporting up to
        // 4,416 of them.
        for (int x = 64; x < 248; ++x) {
            ASSERT_EQ(screen.pixel(x, y), 0) << x << ", " << y;
        }
    }
}

TEST(StartupFiles, MissingUpperGlyphFileStartsTheEditorWithAnEmptyUpperHalf) {
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    run.answerAll({"A", "N", "S", "E"});
    run.run();

    EXPECT_TRUE(run.host.started);
    EXPECT_TRUE(run.pauses.empty());
    EXPECT_TRUE(zeroFrom(run.ctx.state.glyphTable.halfBytesOf(1), 0));
    EXPECT_TRUE(
        startsWith(run.ctx.state.glyphTable.halfBytesOf(0), halfPattern(fullHalfLength, 1)));
}

TEST(StartupFiles, ShortLowerGlyphFileCountsAsFailed) {
    StartupRun run;
    // The header states 65,535 bytes and 100 follow; those 100 stay in the table. The upper file
    // is complete, so its half being zero at the end shows that the run turned back before reading
    // it.
    run.putLowerGlyphFile(run.driveA.path(), 'E', fullHalfLength, 100);
    run.putUpperGlyphFile(run.driveA.path());
    run.answerAll({"A", "N", "S", "E"});
    run.run();

    EXPECT_FALSE(run.host.started);
    ASSERT_EQ(run.pauses.size(), 1u);
    EXPECT_EQ(textAt(run.pauses.front(), 23, 10, 21), "    unknown error    ");
    const auto lower = run.ctx.state.glyphTable.halfBytesOf(0);
    EXPECT_TRUE(startsWith(lower, halfPattern(100, 1)));
    EXPECT_TRUE(zeroFrom(lower, 100));
    EXPECT_TRUE(zeroFrom(run.ctx.state.glyphTable.halfBytesOf(1), 0)) << "the upper half waits";
}

TEST(StartupFiles, ShortUpperGlyphFileStartsTheEditorWithWhatWasRead) {
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    // The same cut that sends a short lower file back to the questions. For the upper half there
    // is no message, the editor starts, and the 100 bytes read are kept.
    run.putUpperGlyphFile(run.driveA.path(), 'E', fullHalfLength, 100);
    run.answerAll({"A", "N", "S", "E"});
    run.run();

    EXPECT_TRUE(run.host.started);
    EXPECT_TRUE(run.pauses.empty());
    const auto upper = run.ctx.state.glyphTable.halfBytesOf(1);
    EXPECT_TRUE(startsWith(upper, halfPattern(100, 2)));
    EXPECT_TRUE(zeroFrom(upper, 100));
}

// Drive C has no directory: the file cannot be created.
TEST(StartupFiles, UnwritablePrinterCodeFileShowsItsMessageAndAsksAgain) {
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    // The codes are written before the size and the glyph set are asked. The failure therefore
    // comes right after the third code line, and the next queued answer belongs to the drive
    // question again.
    run.answerAll({"C", "Y"});
    run.answerAll(threeCodeLines);
    run.answerAll({"A", "N", "S", "E"});
    run.run();

    ASSERT_EQ(run.pauses.size(), 1u);
    const Screen& message = run.pauses.front();
    EXPECT_TRUE(showsMessageFrame(message));
    EXPECT_EQ(textAt(message, 23, 10, 21), "   disk not ready    ");
    // Handler A clears the screen first: the printer prompts are gone.
    for (int row = 1; row <= 20; ++row) {
        EXPECT_EQ(rowText(message, row), "") << "row " << row;
    }

    EXPECT_TRUE(run.host.started);
    EXPECT_EQ(run.ctx.state.driveLetter, "A");
    // The codes typed in the first pass outlive both the failed write and the "N" of the second
    // pass.
    EXPECT_EQ(run.ctx.state.printerCodes, (std::array<Int, 7>{27, 51, -27, 65, 27, 75, 192}));
    EXPECT_FALSE(std::filesystem::exists(run.driveA.path() / "VNK-PRN.CDE"));
}

// A disk that fills up while the record is written or while the new file is put in place:
// the message, the questions again, and the old printer code file as it was.
TEST(StartupFiles, PrinterCodeFileThatCannotBeStoredKeepsTheOldOne) {
    // The record goes into a new file that takes the old one's place at the end, so each of these
    // steps can fail while VNK-PRN.CDE still holds its former record.
    for (const WriteStep failing : {WriteStep::create, WriteStep::write, WriteStep::replace}) {
        SCOPED_TRACE(static_cast<int>(failing));
        StartupRun run;
        const auto codeFile = run.driveA.path() / "VNK-PRN.CDE";
        writeFile(codeFile, "1,2,3,4,5,6,7\r\n");
        // A non-zero errno makes the step fail and 0 lets it go on. ENOSPC comes out as the "disk
        // full" message.
        run.ctx.disks.setFaultSeam(
            [failing](WriteStep step) { return step == failing ? ENOSPC : 0; });
        run.answerAll({"A", "Y"});
        run.answerAll(threeCodeLines);
        run.run(); // ends at the drive question of the second pass

        ASSERT_EQ(run.pauses.size(), 1u);
        EXPECT_EQ(textAt(run.pauses.front(), 23, 10, 21), "     disk full       ");
        EXPECT_EQ(run.ctx.state.failureTrap.handler, &printerCodeFileFailed);
        EXPECT_EQ(textAt(run.ctx.screen, 17, 9, 21), "DISK DRIVE (A - D)-? ");
        EXPECT_EQ(fileContents(codeFile), "1,2,3,4,5,6,7\r\n");
        // Counts the directory entries; the one expected is the old code file. No glyph files are
        // needed, as the run ends before they would be loaded.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.driveA.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left behind";
    }
}

// A driver step that leaves two marks before it fails: a cell that must survive and a pixel in the
// bottom right corner that the redraw must replace. There is no return after fail, so the step
// relies on fail not coming back.
Next failInTheEditor(Context& ctx) {
    ctx.state.drawingStore.set(5, 6, 0, 200);
    setPixel(ctx.screen, 319, 199, 3);
    fail(err::deviceIoError);
}

// Handler C stays armed in the editor: a failure no later handler catches brings back the
// editor screen with the drawings kept.
TEST(StartupFiles, HandlerCRedrawsTheEditorScreenAfterALaterFailure) {
    StartupRun run;
    run.putLowerGlyphFile(run.driveA.path());
    run.answerAll({"A", "N", "S", "E"});
    run.run();
    ASSERT_EQ(run.ctx.state.failureTrap.handler, &upperGlyphFileFailed);
    const Screen editorScreen = run.ctx.screen;

    try {
        // Starts the driver at the failing step, in the context left by the first run; run.run()
        // would begin at startUp and ask the questions again. With the keys used up, the run ends
        // in ProgramExit once the editor is back.
        runDriver(run.ctx, failInTheEditor);
    } catch (const ProgramExit&) {
    }
    EXPECT_EQ(run.ctx.state.drawingStore.cell(5, 6, 0), 200);
    EXPECT_EQ(run.ctx.state.failureTrap.handler, &upperGlyphFileFailed);
    EXPECT_EQ(run.ctx.screen.pixel(319, 199), editorScreen.pixel(319, 199));
}

} // namespace
} // namespace varnok::test

namespace varnok::test {
namespace {

// Each failure while the start-up files are read says, on standard error and in the window
// title, which file was looked for, in which directory, and what fixes it.
TEST(StartupFiles, FailuresNameTheFileTheDirectoryAndTheFix) {
    struct Case {
        std::vector<std::string> answers;
        std::vector<std::string> expected; // parts of the line, {A} and {B} the drives' paths
        int refused = 0;                   // errno that creating a file fails with
    };
    // The cases that end in "E" or "G" stop at the lower glyph file, whose extension takes that
    // letter; those that end in code lines stop at the printer code file.
    const Case cases[] = {
        {{"A", "N", "S", "E"},
         {"start-up: VNK-CHR.DAE is not in drive A ({A}, error 53)",
          "varnok --glyph-files {A} writes the glyph files there", "--drive A=DIR"}},
        {{"a", "N", "S", "G"}, {"VNK-CHR.DAG is not in drive A ({A}"}},
        {{"Q", "N", "S", "E"}, {"the drive answer \"Q\" names no drive", "--drive L=DIR"}},
        {{"B", "N", "S", "E"}, {"drive B is {B}, which does not exist", "--drive B=DIR"}},
        {{"C", "N", "S", "E"}, {"drive C has no directory", "--drive C=DIR"}},
        {{"C", "Y", "27,51", "-27,65", "27,75,192"}, {"drive C has no directory"}},
        {{"A", "Y", "27,51", "-27,65", "27,75,192"},
         {"VNK-PRN.CDE cannot be written (write-protected) in drive A ({A}, error 70)",
          "--drive A=DIR names a directory that can be written"},
         EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front() + c.answers.back());
        StartupRun run;
        // Drive B stays mapped to its path while the directory is gone, which gives "does not
        // exist". Drive C is not mapped at all, which gives "has no directory".
        std::filesystem::remove_all(run.driveB.path());
        run.ctx.disks.setFaultSeam(
            [&c](WriteStep step) { return step == WriteStep::create ? c.refused : 0; });
        run.answerAll(c.answers);
        // The capture surrounds the run alone. The comparison below takes the whole text, so
        // anything else printed meanwhile would fail the test.
        testing::internal::CaptureStderr();
        run.run();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(run.host.notices.size(), 1u);
        const std::string& notice = run.host.notices.front();
        EXPECT_EQ(err, "varnok: " + notice + "\n");
        // A copy, because the marks in it are replaced by temporary paths known only at run time.
        // Each mark is replaced at its first place, and the 3 below is the length of "{A}".
        for (std::string part : c.expected) {
            for (const auto& [mark, path] :
                 {std::pair{"{A}", run.driveA.path()}, std::pair{"{B}", run.driveB.path()}}) {
                if (const auto at = part.find(mark); at != std::string::npos) {
                    part.replace(at, 3, path.string());
                }
            }
            EXPECT_NE(notice.find(part), std::string::npos) << notice << "\nlacks: " << part;
        }
        EXPECT_EQ(run.pauses.size(), 1u) << "the box shows its message as before";
    }
}

} // namespace
} // namespace varnok::test
