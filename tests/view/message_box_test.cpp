/*
 * Checks the failure messages, the box they stand in and the way back to the editor after a
 * failure. The tests set an error number and the saved cursor in the editor state, draw the box
 * and show the message, or let a failing step go through the driver to the armed handler. The fake
 * host keeps a copy of the screen at each pause, which is how a test sees the message, because the
 * drawing is back by the time the call returns.
 */
#include "view/message_box.hpp"

#include <vector>

#include "editor/editor_fixture.hpp"
#include "editor/function_keys.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

// Keyboard, drive and host stand before ctx because its initializer uses them, and s refers into
// ctx, so the order of the members matters. The second context, glyphs, only supplies a filled
// glyph table.
struct MessageBoxTest : ::testing::Test {
    TestContext glyphs;
    TempDir drive;
    FakeKeyboard keys;
    ScreenAtPause host;
    Context ctx{keys, host, TestContext::driveMap(drive.path()), PrinterTarget{"unused"}};
    EditorState& s = ctx.state;

    MessageBoxTest() {
        installWaitDuties(ctx);
        // Set here because ctx is built after the host and its screen does not exist before that.
        host.screen = &ctx.screen;
        glyphs.fillSyntheticGlyphs();
        s.glyphTable = glyphs.ctx.state.glyphTable;
        s.drawingColumns = 98;
        setGraphicsMode(ctx.screen);
    }
    bool shows(const Screen& screen, int column, int row, int glyph) const {
        return imageAtShows(screen, s.glyphTable, 8 * column, 8 * row, glyph);
    }
    bool shows(int column, int row, int glyph) const {
        return shows(ctx.screen, column, row, glyph);
    }
    // Runs the steps from the first one on and turns a program exit into its exit code, so that
    // the test can go on to its checks.
    int run(Step first) {
        try {
            return runDriver(ctx, first);
        } catch (const ProgramExit& exit) {
            return exit.exitCode;
        }
    }
};

TEST_F(MessageBoxTest, FourMessagesOfTheBoxWidth) {
    // 54, 62 and 0 have no text of their own and get the unknown one. All texts are 21 characters
    // long, the width of columns 9 to 29 inside the frame, so a message covers the whole inner
    // row.
    const std::pair<int, std::string_view> cases[] = {
        {71, "   disk not ready    "}, {61, "     disk full       "}, {53, "   file not found    "},
        {54, "    unknown error    "}, {62, "    unknown error    "}, {0, "    unknown error    "},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(failureMessage(number), text) << number;
        EXPECT_EQ(failureMessage(number).size(), 21u);
    }
}

TEST_F(MessageBoxTest, BoxIsFramedWithGlyphsOneToSix) {
    // A start position other than 8, 23 shows that the box moves the cursor itself. The bottom
    // edge is drawn last, so its text and position are what remain in the state.
    s.cursorColumn = 3;
    s.cursorRow = 4;
    drawMessageBox(ctx);
    for (int column = 9; column <= 29; ++column) {
        EXPECT_TRUE(shows(column, 21, 2));
        EXPECT_TRUE(shows(column, 22, 32));
        EXPECT_TRUE(shows(column, 23, 2));
    }
    EXPECT_TRUE(shows(8, 21, 1));
    EXPECT_TRUE(shows(30, 21, 3));
    EXPECT_TRUE(shows(8, 22, 4));
    EXPECT_TRUE(shows(30, 22, 4));
    EXPECT_TRUE(shows(8, 23, 6));
    EXPECT_TRUE(shows(30, 23, 5));
    EXPECT_EQ(s.glyphText, "\x06" + std::string(21, '\x02') + "\x05");
    EXPECT_EQ(s.cursorColumn, 8) << "the renderer's position";
    EXPECT_EQ(s.cursorRow, 23);
}

TEST_F(MessageBoxTest, MessageStandsInTheBoxThenTheAreaShowsTheDrawingAgain) {
    s.windowLeft = 31;
    s.windowTop = 19;
    for (int column = 7; column <= 31; ++column) {
        for (int row = 20; row <= 23; ++row) {
            // Columns 7 to 31 span fewer than 30 numbers, so every cell has its own, from 1607 to
            // 1721. The area goes one cell beyond the box to the left, to the right and above, so
            // damage around the box would be seen too.
            setWindowCell(s, column, row, static_cast<Int>(1000 + 30 * row + column));
        }
    }
    s.drawingStore.set(22, 10, 0, 999); // the same window cell at the window's first position
    drawWindow(ctx);
    // The cursor must come back to this saved position, not to where drawing the box left it.
    s.savedCursorColumn = 14;
    s.savedCursorRow = 6;
    s.keyText = Key{"\r"};
    s.failureTrap.lastErrorNumber = 53;
    drawMessageBox(ctx);
    showErrorMessage(ctx);

    ASSERT_EQ(host.shots.size(), 1u);
    // Printing the same message again over a copy of the shot must change no pixel, which proves
    // both the text and its place. Text rows and columns count from 1, so row 23, column 10 is
    // cell row 22, column 9.
    Screen expected = host.shots[0];
    moveTextCursor(expected, 23, 10);
    printText(expected, "   file not found    ", false);
    EXPECT_EQ(expected.pixels, host.shots[0].pixels) << "the message at text row 23, column 10";
    EXPECT_TRUE(shows(host.shots[0], 8, 22, 4));
    EXPECT_TRUE(shows(host.shots[0], 30, 22, 4));
    EXPECT_EQ(ctx.screen.textRow, 24) << "each print ends with a line end";

    for (int column = 7; column <= 31; ++column) {
        for (int row = 20; row <= 23; ++row) {
            EXPECT_TRUE(shows(column, row, 1000 + 30 * row + column)) << column << ", " << row;
        }
    }
    EXPECT_TRUE(s.keyText.none());
    EXPECT_EQ(s.cursorColumn, 14);
    EXPECT_EQ(s.cursorRow, 6);
}

// A step that never returns a next one: it leaves a key waiting and then fails, so the handler has
// to drop the key.
Next failWithKeyPending(Context& ctx) {
    ctx.state.keyText = Key{"A"};
    fail(err::diskFull);
}

TEST_F(MessageBoxTest, GeneralHandlerShowsTheMessageAndRedrawsTheEditor) {
    armFailureHandler(ctx, generalFailureHandler);
    s.paletteRow = 5;
    s.savedCursorColumn = 20;
    s.savedCursorRow = 12;
    setWindowCell(s, 10, 22, 300);
    setTextMode(ctx.screen);
    setGraphicsMode(ctx.screen);
    // Glyph 301 stands where the column ruler's first label, 11, belongs. Finding it in the shot
    // and 11 afterwards shows that the redraw comes after the pause.
    drawCell(ctx, 0, 0, 301);
    run(failWithKeyPending);

    ASSERT_EQ(host.shots.size(), 1u);
    EXPECT_TRUE(shows(host.shots[0], 8, 21, 1)) << "the box is drawn for this handler";
    EXPECT_TRUE(shows(host.shots[0], 0, 0, 301)) << "the editor is drawn after the message";
    EXPECT_TRUE(shows(0, 0, 11));
    EXPECT_TRUE(shows(10, 22, 300));
    EXPECT_EQ(s.paletteRow, 0);
    EXPECT_EQ(s.cursorColumn, 20);
    EXPECT_EQ(s.cursorRow, 12);
    EXPECT_EQ(s.failureTrap.handler, &generalFailureHandler) << "it stays armed";
    EXPECT_TRUE(s.keyText.none());
    for (Int glyph : s.drawingStore.words()) {
        ASSERT_NE(glyph, 'A') << "the pending key is not typed";
    }
}

} // namespace
} // namespace varnok::test
