/*
 * Runs printing into its failures: a code file that is missing, too short or holds numbers that do
 * not fit a byte, and a printer that cannot be opened or breaks off midway. How far a printing got
 * is read from the bytes that arrived and from busyPolls, which grows by one for each cell sent.
 * The message has to be caught while the host pauses on it, since the screen is restored
 * afterwards. The fixture writes no code file itself, so a test that wants one writes it before
 * printing.
 */
#include <string>
#include <vector>

#include "print/print_test_support.hpp"

namespace varnok::test {
namespace {

const std::string enter(1, 13);
constexpr int cellsPerLine = 80;
constexpr int columns = 98;

class PrintFailure : public PrintFixture {
  protected:
    void SetUp() override {
        s.cursorColumn = 5;
        s.cursorRow = 10;
    }
    // Looks at the copy of the screen taken during the pause, because the live screen shows the
    // drawing again by now. The pause count runs over the whole test, so this fits only after the
    // first message.
    void expectMessage(std::string_view message) {
        ASSERT_TRUE(messageScreen.has_value()) << "no message shown";
        EXPECT_TRUE(showsText(*messageScreen, 23, 10, message));
        EXPECT_EQ(tc.host.pauses, 1);
        expectDialogueEnded(5, 10);
    }
};

TEST_F(PrintFailure, AMissingCodeFileSendsNothing) {
    const std::vector<std::vector<std::string>> dialogues = {{"f", enter},
                                                             {"c", enter, "1", enter, "p", enter}};
    for (const auto& keys : dialogues) {
        // A new context for each dialogue, so that pauses, polls and the drive start from nothing.
        TestContext fresh;
        std::optional<Screen> shown;
        fresh.host.onMessagePause = [&] { shown = fresh.ctx.screen; };
        for (const std::string& key : keys) {
            fresh.keyboard.press(key);
        }
        fresh.run(printDrawing);
        ASSERT_TRUE(shown.has_value());
        EXPECT_TRUE(showsText(*shown, 23, 10, "   file not found    "));
        EXPECT_FALSE(showsText(*shown, 23, 10, "    unknown error    "));
        EXPECT_FALSE(std::filesystem::exists(fresh.drive.path() / "printer.out"));
        EXPECT_EQ(fresh.keyboard.busyPolls, 0);
        EXPECT_FALSE(fresh.ctx.printer.isOpen());
    }
}

TEST_F(PrintFailure, CodesAreReadAgainAtEveryPrinting) {
    // Each of these differs from the number at the same place in the file, so a code left over
    // from before would show.
    s.printerCodes = {1, 2, 3, 4, 5, 6, 7};
    writeCodeFile(usualCodes);
    print({"f", enter}, columns * cellsPerLine);
    const std::array<Int, 7> expected{51, 24, 51, 13, 76, 192, 3};
    EXPECT_EQ(s.printerCodes, expected);
}

TEST_F(PrintFailure, ACodeFileTooShortFailsAndIsClosedAgain) {
    // Six numbers where seven are needed.
    writeCodeFile("51,24,51,13,76,192");
    print({"f", enter}, 0);
    expectMessage("    unknown error    ");
    EXPECT_TRUE(printed().empty());
    // The file was closed: the next printing reads the mended file.
    writeCodeFile(usualCodes);
    print({"f", enter}, columns * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(std::vector<Bytes>(columns, blankLine())));
}

TEST_F(PrintFailure, AdvanceOfMinusOneFailsAfterTheFirstPass) {
    // The advance after a four-pin pass is P4 less one: the usual 13 gives 12, and 0 gives -1.
    // Both strikes are out before the advance is due, hence 2 * 80 polls and a stream that ends
    // without 27, 51.
    writeCodeFile("51,24,51,0,76,192,3");
    print({"c", enter, "2", enter, "p", enter}, 2 * cellsPerLine);
    Bytes expected{27, 64, 13, 10};
    append(expected, usualGraphicsCode);
    append(expected, blankLine());
    append(expected, {13});
    append(expected, usualGraphicsCode);
    append(expected, blankLine());
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(tc.keyboard.busyPolls, 2 * cellsPerLine);
    expectMessage("    unknown error    ");
}

TEST_F(PrintFailure, AnyAdvanceCodeOutsideAByteFailsAtTheFirstAdvance) {
    // P4 = 257 gives 256 after a four-pin pass; P3 itself may be out of range too.
    for (const char* codes : {"51,24,51,257,76,192,3", "51,24,256,13,76,192,3",
                              "51,24,-1,13,76,192,3", "51,24,51,-32768,76,192,3"}) {
        TestContext fresh;
        std::ofstream(fresh.drive.path() / "VNK-PRN.CDE", std::ios::binary) << codes << "\r\n";
        for (const std::string& key :
             {std::string("c"), enter, std::string("1"), enter, std::string("p"), enter}) {
            fresh.keyboard.press(key);
        }
        // Polls for one line are enough, as no case gets beyond the first strike of the first
        // column.
        fresh.keyboard.idle(cellsPerLine);
        fresh.run(printDrawing);
        std::ifstream in(fresh.drive.path() / "printer.out", std::ios::binary);
        const Bytes stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // 4 bytes of reset and line end, 4 of graphics code and 960 of dots make 968. Nothing of
        // the failed advance goes out, not even its leading 27.
        EXPECT_EQ(stream.size(), 4 + usualGraphicsCode.size() + 960) << codes;
        EXPECT_EQ(fresh.host.pauses, 1) << codes;
        EXPECT_EQ(fresh.ctx.state.failureTrap.lastErrorNumber, err::illegalFunctionCall) << codes;
    }
}

TEST_F(PrintFailure, FastCodesFailWhenTheyAreDueAndTheFinishStillResets) {
    struct Case {
        const char* codes;
        Bytes expected;
    };
    // P1 and P2 are due before the first line, so only the opening and the closing reset arrive.
    // P5 to P7 are due with the graphics code, after 27, 51, 24 has gone. A sequence with one bad
    // number is held back whole: with -3 at its end, the 27, 76, 192 before it are not sent
    // either.
    const std::vector<Case> cases = {
        {"300,24,51,13,76,192,3", {27, 64, 13, 10, 27, 64, 13, 10}},
        {"51,-1,51,13,76,192,3", {27, 64, 13, 10, 27, 64, 13, 10}},
        {"51,24,51,13,256,192,3", {27, 64, 13, 10, 27, 51, 24, 27, 64, 13, 10}},
        {"51,24,51,13,76,192,-3", {27, 64, 13, 10, 27, 51, 24, 27, 64, 13, 10}},
    };
    for (const Case& c : cases) {
        TestContext fresh;
        std::ofstream(fresh.drive.path() / "VNK-PRN.CDE", std::ios::binary) << c.codes << "\r\n";
        fresh.keyboard.press("f");
        fresh.keyboard.press(enter);
        fresh.run(printDrawing);
        std::ifstream in(fresh.drive.path() / "printer.out", std::ios::binary);
        const Bytes stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(stream, c.expected) << c.codes;
        EXPECT_EQ(fresh.host.pauses, 1) << c.codes;
        EXPECT_FALSE(fresh.ctx.printer.isOpen());
    }
}

TEST_F(PrintFailure, CodesThatAModeDoesNotUseAreNotChecked) {
    // Corrected printing never sends P1 and P2; fast printing never sends P3 and P4.
    writeCodeFile("300,-5,51,13,76,192,3");
    // Two passes for each of the 98 columns and a third for every column divisible by 3: 196 + 32
    // = 228 lines of 80 cells.
    print({"c", enter, "1", enter, "p", enter}, (98 * 2 + 98 / 3) * cellsPerLine);
    EXPECT_EQ(tc.host.pauses, 0);
    writeCodeFile("51,24,999,0,76,192,3");
    print({"f", enter}, columns * cellsPerLine);
    EXPECT_EQ(tc.host.pauses, 0);
}

// A context whose printer is the given target instead of a file.
struct OtherPrinter {
    // The context comes last because members are initialised in this order and its initialiser
    // uses the drive, the keyboard and the host.
    TempDir drive;
    FakeKeyboard keyboard;
    FakeHost host;
    Context ctx;

    explicit OtherPrinter(std::string target)
        : ctx(keyboard, host, TestContext::driveMap(drive.path()),
              PrinterTarget{std::move(target)}) {
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        setGraphicsMode(ctx.screen);
        std::ofstream(drive.path() / "VNK-PRN.CDE", std::ios::binary) << usualCodes << "\r\n";
    }
    void print(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            keyboard.press(key);
        }
        keyboard.idle(100'000);
        // A ProgramExit ends here so that the test can still check the state; any other exception
        // fails the test.
        try {
            runDriver(ctx, printDrawing);
        } catch (const ProgramExit&) {
        }
    }
};

TEST(PrinterFaults, APrinterThatIsNotReadyShowsOneMessage) {
    const std::vector<std::vector<std::string>> dialogues = {{"f", enter},
                                                             {"c", enter, "1", enter, "p", enter}};
    for (const auto& keys : dialogues) {
        // The directory does not exist, so opening fails before any cell is polled.
        OtherPrinter printer("/nonexistent-directory/varnok-printer");
        std::optional<Screen> shown;
        printer.host.onMessagePause = [&] { shown = printer.ctx.screen; };
        printer.print(keys);
        EXPECT_EQ(printer.host.pauses, 1);
        ASSERT_TRUE(shown.has_value());
        EXPECT_TRUE(PrintFixture::showsText(*shown, 23, 10, "    unknown error    "));
        EXPECT_EQ(printer.ctx.state.failureTrap.lastErrorNumber, err::deviceTimeout);
        EXPECT_EQ(printer.keyboard.busyPolls, 0);
    }
}

// The command stops reading after a few bytes: a later write fails, and in fast printing the
// reset of the finish fails as well, which ends the printing without a third try.
TEST(PrinterFaults, APrinterFailingMidwayEndsAtTheFinish) {
    struct Case {
        std::vector<std::string> keys;
        int messages;
    };
    const std::vector<Case> cases = {{{"f", enter}, 2}, {{"c", enter, "1", enter, "p", enter}, 1}};
    for (const Case& c : cases) {
        // 1000 bytes end inside the second line, as a line with its graphics code takes 964.
        OtherPrinter printer("|head -c 1000 >/dev/null");
        printer.print(c.keys);
        // Corrected printing sends no reset at its end, so nothing is left to fail a second time.
        EXPECT_EQ(printer.host.pauses, c.messages);
        EXPECT_EQ(printer.ctx.state.failureTrap.lastErrorNumber, err::deviceFault);
        EXPECT_FALSE(printer.ctx.printer.isOpen());
        // The pipe may take more bytes before a write fails, so the exact poll is open; a whole
        // fast printing would reach 98 * 80.
        EXPECT_LT(printer.keyboard.busyPolls, 98 * 80);
        EXPECT_EQ(printer.ctx.state.cursorColumn, printer.ctx.state.savedCursorColumn);
        EXPECT_TRUE(printer.ctx.state.keyText.none());
    }
}

} // namespace
} // namespace varnok::test
