/*
 * Runs the F10 exit dialogue with keys queued beforehand: one question on leaving, a second on
 * saving the characters, each answered by a letter and Enter. No at the first returns to the
 * editor, no at the second ends the program, and yes there writes the upper glyph half and ends
 * only if the write succeeds. The key queue tells which happened: a letter queued last stays there
 * after an end, while a running edit loop types it into the drawing.
 */
#include "storage/exit_program.hpp"

#include "editor/function_keys.hpp"
#include "startup/startup_files.hpp"
#include "storage/storage_fixture.hpp"

namespace varnok::test {
namespace {

struct ExitTest : StorageTest {
    // A key the edit loop would type: left in the queue only when the program has ended.
    void pressSentinel() { keys.press("Z"); }
    bool programEnded() const { return !keys.empty(); }
};

TEST_F(ExitTest, QuestionsAndAnswersShowInTheBox) {
    keys.press("y");
    run(exitProgram);
    EXPECT_TRUE(shows(8, 21, 1));
    EXPECT_TRUE(showsText(9, 22, "  exit now (y/n) y   "));
    keys.press("y");
    keys.press("\r");
    keys.press("N");
    run(exitProgram);
    EXPECT_TRUE(showsText(9, 22, " save chars (y/n) N  "));
}

TEST_F(ExitTest, TheFirstQuestionWaitsForAnAnswerBeforeEnter) {
    s.cursorColumn = 14;
    s.cursorRow = 3;
    // None of these keys is an answer: Enter is ignored while the field is blank, and Escape,
    // backspace and x leave it blank.
    for (const std::string key : {"\r", "\x1b", "\b", "x", "\r"}) {
        keys.press(key);
    }
    run(exitProgram); // the keys run out while the question waits
    EXPECT_TRUE(showsText(9, 22, "  exit now (y/n)     "));
    EXPECT_EQ(s.savedCursorColumn, 14);
    EXPECT_EQ(s.savedCursorRow, 3);
}

TEST_F(ExitTest, NoAtTheFirstQuestionReturnsToTheEditor) {
    // The question box is drawn over these rows, so the marks show whether the drawing beneath it
    // comes back.
    for (int row = 21; row <= 23; ++row) {
        set(row, 10, 0, 300);
    }
    s.cursorColumn = 14;
    s.cursorRow = 3;
    keys.press(fKey(10));
    keys.press("y");
    // The n typed after the y replaces it; the answer counts only at Enter.
    keys.press("n");
    keys.press("\r");
    pressSentinel();
    s.savedCursorColumn = 14;
    s.savedCursorRow = 3;
    run(editLoop);
    EXPECT_FALSE(programEnded());
    EXPECT_EQ(cell(3, 14, 0), 'Z') << "the edit loop runs again at the cursor";
    for (int row = 21; row <= 23; ++row) {
        EXPECT_TRUE(shows(10, row, 300)) << row;
    }
    EXPECT_EQ(treeOf(drive), std::set<std::string>{});
}

TEST_F(ExitTest, NoAtTheSecondQuestionEndsWithoutWritingAnything) {
    keys.press("Y");
    keys.press("\r");
    keys.press("\r"); // no answer yet
    keys.press("\x1b");
    keys.press("n");
    keys.press("\r");
    pressSentinel();
    run(exitProgram);
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(ctx.exitCode, 0);
    EXPECT_EQ(treeOf(drive), std::set<std::string>{});
}

TEST_F(ExitTest, YesSavesTheUpperHalfWithoutItsLastByte) {
    for (const std::string letter : {"E", "G"}) {
        SCOPED_TRACE(letter);
        s.glyphSetLetter = letter;
        markGlyphs();
        for (const std::string key : {"y", "\r", "y", "\r"}) {
            keys.press(key);
        }
        pressSentinel();
        run(exitProgram);
        EXPECT_TRUE(programEnded());
        const Bytes file = readFile(drive / ("VNK-CHRU.DA" + letter));
        // A half has 65536 bytes, one more than a two-byte count can hold, so 65535 are stored.
        // They follow a seven-byte header whose last two bytes are that count, FF FF, which makes
        // 65542 bytes in all.
        ASSERT_EQ(file.size(), 7u + 65535u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 7), (Bytes{0xFD, 0, 0, 0, 0, 0xFF, 0xFF}));
        const auto half = s.glyphTable.halfBytesOf(1);
        // The comparison runs over the file's length and so leaves out the half's last byte.
        EXPECT_TRUE(std::equal(file.begin() + 7, file.end(), half.begin()));
        EXPECT_FALSE(std::filesystem::exists(drive / ("VNK-CHR.DA" + letter)));
        // The Z is still queued after an end and would be read as the first key of the next pass.
        keys = FakeKeyboard();
    }
}

TEST_F(ExitTest, TheSavedHalfLoadsAtTheNextStartWithItsLastByteZero) {
    s.glyphSetLetter = "G";
    markGlyphs();
    // With a zero here already, the final check could not tell a dropped byte from a saved one.
    ASSERT_NE(s.glyphTable.halfBytesOf(1)[65535], 0);
    for (const std::string key : {"y", "\r", "y", "\r"}) {
        keys.press(key);
    }
    run(exitProgram);
    // Exit stores just the upper half, so the lower file is put on the drive by hand.
    writeFile(drive / "VNK-CHR.DAG", memoryImage(Bytes(100, 1), 100));

    FakeKeyboard nextKeys;
    FakeHost nextHost;
    Context next{nextKeys, nextHost, TestContext::driveMap(drive), PrinterTarget{"unused"}};
    next.state.glyphSetLetter = "G";
    loadGlyphTable(next);
    const auto saved = s.glyphTable.halfBytesOf(1);
    const auto loaded = next.state.glyphTable.halfBytesOf(1);
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 65535, loaded.begin()));
    EXPECT_EQ(loaded[65535], 0);
}

TEST_F(ExitTest, AFailedSaveShowsTheMessageAndTheProgramGoesOn) {
    const Bytes old = memoryImage(Bytes{1, 2, 3}, 3);
    writeFile(drive / "VNK-CHRU.DAE", old);
    markGlyphs();
    // A full disk has a message of its own, whether it strikes at create or at write; the other
    // two errors share the general one.
    const struct {
        WriteStep step;
        int osError;
        std::string message;
    } cases[] = {
        {WriteStep::create, ENOSPC, "     disk full       "},
        {WriteStep::write, ENOSPC, "     disk full       "},
        {WriteStep::sync, EIO, "    unknown error    "},
        {WriteStep::replace, EACCES, "    unknown error    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        keys = FakeKeyboard();
        ctx.disks.setFaultSeam([&](WriteStep step) { return step == c.step ? c.osError : 0; });
        s.savedCursorColumn = 6;
        s.savedCursorRow = 4;
        keys.press(fKey(10));
        for (const std::string key : {"y", "\r", "y", "\r"}) {
            keys.press(key);
        }
        pressSentinel();
        run(editLoop);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(programEnded());
        EXPECT_EQ(cell(4, 6, 0), 'Z') << "the edit loop runs on at the saved cursor";
        EXPECT_EQ(readFile(drive / "VNK-CHRU.DAE"), old);
        EXPECT_EQ(treeOf(drive), std::set<std::string>{"VNK-CHRU.DAE"});
    }
    // The fault stays in force until it is replaced, so it is taken away before the save that must
    // succeed.
    ctx.disks.setFaultSeam(nullptr);
    keys = FakeKeyboard();
    for (const std::string key : {"y", "\r", "y", "\r"}) {
        keys.press(key);
    }
    run(exitProgram);
    EXPECT_EQ(readFile(drive / "VNK-CHRU.DAE").size(), 65542u) << "F10 again, with room now";
}

TEST_F(ExitTest, AMissingDriveIsReportedAndTheProgramGoesOn) {
    s.driveLetter = "B";
    keys.press(fKey(10));
    for (const std::string key : {"y", "\r", "y", "\r"}) {
        keys.press(key);
    }
    pressSentinel();
    run(editLoop);
    EXPECT_EQ(messages, std::vector<std::string>{"   disk not ready    "});
    EXPECT_FALSE(programEnded());
}

TEST_F(ExitTest, ClosingFilesLeavesNoHalfWrittenFile) {
    // The test leaves this file open: ending without a save must still close it, and it then
    // stands under its own name with no temporary file beside it.
    ctx.disks.openTextFile("A:OPEN.TXT", FileMode::write);
    keys.press("y");
    keys.press("\r");
    keys.press("n");
    keys.press("\r");
    run(exitProgram);
    EXPECT_FALSE(ctx.disks.isTextFileOpen());
    EXPECT_EQ(treeOf(drive), std::set<std::string>{"OPEN.TXT"});
}

} // namespace
} // namespace varnok::test
