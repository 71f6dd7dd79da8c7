// Whole screens of the character-mode editor with the shipped glyph set 'E', compared with
// reviewed reference images.

#include "editor/editor_fixture.hpp"
#include "editor/function_keys.hpp"
#include "editor/help_screen.hpp"
#include "support/golden.hpp"
#include "support/shipped_half.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

struct EditorGoldenTest : ::testing::Test {
    TestContext t;
    EditorState& s = t.ctx.state;
    FakeKeyboard& keys = t.keyboard;

    void SetUp() override { loadShippedLowerHalf(s); }
    std::string fKey(int n) { return ext(static_cast<std::uint8_t>(scan::f1 + n - 1)); }
};

TEST_F(EditorGoldenTest, EditorRightAfterStartUp) {
    t.run(drawEditorScreen);
    expectScreenMatchesGolden(t.ctx.screen, "editor-start");
}

TEST_F(EditorGoldenTest, HelpPages) {
    keys.press(fKey(1));
    t.run(drawEditorScreen);
    expectScreenMatchesGolden(t.ctx.screen, "help-page-1");
    keys.press("x");
    t.run(showHelpScreen);
    expectScreenMatchesGolden(t.ctx.screen, "help-page-2");
}

// Text typed, symbols placed with Enter and the Alt keys and copied along with right Shift, the
// palette turned to group 1; then the window moved right and down, over a corner that both
// window positions show.
TEST_F(EditorGoldenTest, TypingPlacingAndPanning) {
    s.drawingColumns = 130;
    s.savedCursorColumn = 3;
    s.savedCursorRow = 3;
    for (int c = 32; c <= 37; ++c) {
        s.drawingStore.set(21, c, 0, 'X');
    }
    keys.type("VARNOK");
    keys.press(ext(scan::down));
    keys.press(ext(scan::home));
    for (int i = 0; i < 4; ++i) {
        keys.press("\r");
        keys.press(ext(scan::pgDn));
        keys.press(ext(scan::right));
    }
    keys.press(ext(scan::altW));
    for (int i = 0; i < 6; ++i) {
        keys.press("6", shift::rightShift);
    }
    keys.press(ext(scan::altE));
    for (int i = 0; i < 4; ++i) {
        keys.press("2", shift::rightShift);
    }
    keys.press(ext(scan::altG));
    keys.press("\t");
    keys.idle(1);
    t.run(drawEditorScreen);
    expectScreenMatchesGolden(t.ctx.screen, "editor-typed");

    keys.press(fKey(4));
    keys.press(fKey(6));
    keys.type("PANNED");
    keys.press(ext(scan::altT));
    keys.idle(1);
    t.run(editLoop);
    expectScreenMatchesGolden(t.ctx.screen, "editor-panned");
}

// A word typed in a moved window, the window moved back, and one undo: the window returns to
// the position that shows the undone last letter, with the cursor on its cell.
TEST_F(EditorGoldenTest, UndoBringsTheWindowToTheUndoneCell) {
    s.savedCursorColumn = 5;
    s.savedCursorRow = 6;
    keys.press(fKey(6));
    keys.press(fKey(4));
    keys.type("PASTE");
    keys.press(fKey(5));
    keys.press(fKey(7));
    keys.press(ext(14)); // Alt-Backspace
    keys.idle(1);
    t.run(drawEditorScreen);
    EXPECT_EQ(s.windowTop, 19);
    EXPECT_EQ(s.windowLeft, 31);
    EXPECT_EQ(s.cursorColumn, 9);
    EXPECT_EQ(s.cursorRow, 6);
    EXPECT_EQ(t.host.notices, std::vector<std::string>{"undone: typing"});
    expectScreenMatchesGolden(t.ctx.screen, "editor-undo-moves-window");
}

Next failDiskFull(Context&) {
    fail(err::diskFull);
}

TEST_F(EditorGoldenTest, FailureMessageInTheBox) {
    TempDir drive;
    ScreenAtPause host;
    Context ctx{keys, host, TestContext::driveMap(drive.path()), PrinterTarget{"unused"}};
    installWaitDuties(ctx);
    host.screen = &ctx.screen;
    ctx.state.glyphTable = s.glyphTable;
    ctx.state.drawingColumns = 98;
    setGraphicsMode(ctx.screen);
    for (int c = 1; c <= 37; ++c) {
        setWindowCell(ctx.state, c, 22, '-');
    }
    drawEditorScreen(ctx);
    armFailureHandler(ctx, generalFailureHandler);
    try {
        runDriver(ctx, failDiskFull);
    } catch (const ProgramExit&) {
    }
    ASSERT_EQ(host.shots.size(), 1u);
    expectScreenMatchesGolden(host.shots[0], "failure-message");
}

} // namespace
} // namespace varnok::test
