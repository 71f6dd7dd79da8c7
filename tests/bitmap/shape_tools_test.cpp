// The shape tools: line mode with freehand drawing and the line from a reference, circle and
// arc, rectangle; their bounds, the pixel under the cursor, and the way back to the main state.

#include "bitmap/pixel_mode_fixture.hpp"
#include "bitmap/shape_common.hpp"
#include "engine/key_script.hpp"

namespace varnok::test {
namespace {

using ShapeToolTest = PixelModeTest;

struct BoundsCase {
    const char* name;
    char modeLetter;
    bool fromReference;
    int column;
    int row;
    std::string key;
    std::uint8_t shifts;
    int x;
    int y;
};

TEST_F(ShapeToolTest, EachModeStopsTheCursorAtItsBounds) {
    const std::string right = ext(scan::right);
    const std::uint8_t rs = shift::rightShift;
    const BoundsCase cases[] = {
        {"line right", 'L', false, 37, 10, right, 0, 312, 80},
        {"line keypad 6", 'L', false, 37, 10, "6", rs, 311, 80},
        {"line keypad 3", 'L', false, 33, 10, "3", rs, 272, 88},
        {"line keypad 9", 'L', false, 33, 10, "9", rs, 272, 72},
        {"line keypad 1", 'L', false, 2, 22, "1", rs, 8, 184},
        {"line keypad 7", 'L', false, 2, 2, "7", rs, 8, 8},
        {"line left", 'L', false, 1, 10, ext(scan::left), 0, 8, 80},
        {"line down", 'L', false, 10, 23, ext(scan::down), 0, 80, 184},
        {"line up", 'L', false, 10, 1, ext(scan::up), 0, 80, 8},
        {"reference right", 'L', true, 37, 10, right, 0, 311, 80},
        {"circle right", 'C', false, 37, 10, right, 0, 311, 80},
        {"circle down", 'C', false, 10, 23, ext(scan::down), 0, 80, 184},
        {"rectangle right", 'R', false, 37, 10, right, 0, 311, 80},
        {"rectangle left", 'R', false, 1, 10, ext(scan::left), 0, 8, 80},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        showEditor(c.column, c.row);
        ctrl(c.modeLetter);
        if (c.fromReference) {
            keys.press("\r", shift::ctrl);
        }
        for (int i = 0; i < 20; ++i) {
            keys.press(c.key, c.shifts);
        }
        runMode();
        EXPECT_EQ(s.bitmap.pixelCursorX, c.x);
        EXPECT_EQ(s.bitmap.pixelCursorY, c.y);
    }
}

// The cursor pixel at x = 316 is nearest to column 39; the edit loop gets column 37.
TEST_F(ShapeToolTest, LeavingLineModeBeyondTheLastColumnGivesTheEditorAWindowCell) {
    drawEditorScreen(t.ctx);
    s.savedCursorColumn = 37;
    s.savedCursorRow = 23;
    keys.press(ctrlKey('B'), shift::ctrl);
    ctrl('L');
    arrow(scan::right, 20);
    keys.press(ctrlKey('B'), shift::ctrl);
    keys.press("\x1b");
    run(editLoop);
    EXPECT_EQ(s.cursorColumn, 37);
    EXPECT_EQ(s.cursorRow, 23);
}

struct LeaveCase {
    const char* name;
    char modeLetter;
    int colourUnder;
    int colourAfter;
};

// The cursor goes one pixel right and one down from the box of cell (5, 5), off the arms of the
// cross-hair that the main state draws again there.
TEST_F(ShapeToolTest, LeavingEachModeTreatsThePixelUnderTheCursorItsOwnWay) {
    const LeaveCase cases[] = {
        {"line, set", 'L', 3, 0},        {"line, clear", 'L', 0, 0},
        {"circle, set", 'C', 3, 3},      {"circle, clear", 'C', 0, 0},
        {"circle, colour 2", 'C', 2, 0}, {"rectangle, clear", 'R', 0, 3},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        showEditor(5, 5);
        setPixel(screen, 45, 44, c.colourUnder);
        ctrl(c.modeLetter);
        arrow(scan::right);
        arrow(scan::down);
        keys.press("\x1b");
        runMode();
        EXPECT_TRUE(labelShows("btmp"));
        EXPECT_EQ(pixel(45, 44), c.colourAfter);
    }
}

TEST_F(ShapeToolTest, PixelsOfColourOneOrTwoComeBackClearedWhenTheCursorMovesOn) {
    for (const char mode : {'L', 'C', 'R'}) {
        for (const int colour : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << mode << " colour " << colour);
            showEditor(5, 5);
            setPixel(screen, 45, 44, colour);
            ctrl(mode);
            arrow(scan::right);
            arrow(scan::down);
            arrow(scan::right);
            keys.idle(1);
            runMode();
            EXPECT_EQ(pixel(45, 44), colour == 3 ? 3 : 0);
        }
    }
}

// Each poll shows the cursor pixel in the other phase and tells the front end which one the
// last poll showed, as the edit loop's cursor does, so a window paces both alike.
TEST_F(ShapeToolTest, TheLineCursorBlinksAtEveryPoll) {
    showEditor(5, 5);
    ctrl('L');
    keys.idle(4);
    std::vector<int> shown;
    keys.onPoll = [&] { shown.push_back(pixel(44, 43)); };
    runMode();
    ASSERT_EQ(shown.size(), keys.pollKinds.size());
    for (std::size_t i = shown.size() - 5; i < shown.size(); ++i) {
        EXPECT_EQ(keys.pollKinds[i], shown[i] == 3 ? Poll::toolBlink : Poll::toolBlinkOff) << i;
        EXPECT_NE(shown[i], shown[i - 1]) << i;
    }
}

TEST_F(ShapeToolTest, EnterKeepsAPixelInLineModeAndSpaceDeletesIt) {
    showEditor(5, 5);
    ctrl('L');
    arrow(scan::right);
    keys.press("\r");
    arrow(scan::right);
    keys.press("\r");
    keys.press(" ");
    arrow(scan::right);
    keys.idle(1);
    runMode();
    EXPECT_EQ(pixel(45, 43), 3);
    EXPECT_EQ(pixel(46, 43), 0) << "deleted with the space";
    EXPECT_EQ(pixel(44, 43), 0) << "the first cursor pixel was clear";
}

TEST_F(ShapeToolTest, RightShiftWithTheKeypadDrawsFreehand) {
    showEditor(5, 5);
    ctrl('L');
    for (const char* k : {"6", "6", "3", "3", "2"}) {
        keys.press(k, shift::rightShift);
    }
    keys.press("\r"); // keeps the stroke's last pixel once the cursor moves on
    arrow(scan::right);
    keys.press("\x1b");
    runMode();
    const std::pair<int, int> stroke[] = {{44, 43}, {45, 43}, {46, 43},
                                          {47, 44}, {48, 45}, {48, 46}};
    for (auto [x, y] : stroke) {
        EXPECT_EQ(pixel(x, y), 3) << x << "," << y;
    }
    EXPECT_EQ(pixel(47, 43), 0);
}

TEST_F(ShapeToolTest, CtrlDDrawsALineFromTheReferenceAndGoesOnInLineMode) {
    showEditor(5, 5);
    ctrl('L');
    keys.press("\r", shift::ctrl);
    arrow(scan::right, 10);
    arrow(scan::down, 5);
    ctrl('D');
    arrow(scan::right);
    keys.idle(1);
    runMode();
    Screen line;
    setGraphicsMode(line);
    drawLine(line, 44, 43, 56, 48);
    for (int y = 40; y < 56; ++y) {
        for (int x = 40; x < 64; ++x) {
            if (line.pixel(x, y) == 3) {
                EXPECT_EQ(pixel(x, y), 3) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(s.bitmap.pixelCursorX, 53) << "on in line mode, one pixel from the line's end";
    EXPECT_TRUE(labelShows("line"));
}

TEST_F(ShapeToolTest, RectangleWithoutAMarkDrawsFromTheReferenceAtProgramStart) {
    showEditor(3, 3);
    ctrl('R');
    ctrl('D');
    keys.idle(1);
    runMode();
    for (auto [x, y] : {std::pair{4, 3}, {16, 3}, {28, 3}, {4, 27}, {28, 27}, {4, 15}, {28, 15}}) {
        EXPECT_EQ(pixel(x, y), 3) << x << "," << y;
    }
    EXPECT_EQ(pixel(16, 15), 0);
    EXPECT_TRUE(labelShows("btmp"));
}

struct StepRow {
    int firstRadius;
    int lastRadius;
    int fast;
    int slow;
};

TEST(ArcStep, FollowsTheTableOfRadiiWithHalfwayCasesToEven) {
    const StepRow table[] = {{1, 1, 20, 2}, {2, 2, 10, 2}, {3, 3, 7, 1},   {4, 4, 6, 1},
                             {5, 6, 4, 1},  {7, 9, 3, 1},  {10, 20, 2, 1}, {21, 21, 1, 1}};
    for (const StepRow& row : table) {
        for (int r = row.firstRadius; r <= row.lastRadius; ++r) {
            EXPECT_EQ(arcAngleStep(static_cast<Int>(r), 20), row.fast) << "radius " << r;
            EXPECT_EQ(arcAngleStep(static_cast<Int>(r), 2), row.slow) << "radius " << r;
        }
    }
    EXPECT_EQ(arcAngleStep(32767, 20), 1);
    EXPECT_THROW(arcAngleStep(0, 20), Failure);
}

TEST(ArcStartAngle, PointsAtTheCursorAnticlockwiseOnTheScreen) {
    struct Case {
        Int dx;
        Int dy;
        Int previous;
        Int angle;
    };
    const Case cases[] = {
        {0, 5, 33, 270},  {0, -5, 33, 90},  {0, 0, 33, 33},    {7, 0, 33, 0},      {-7, 0, 33, 180},
        {10, -10, 0, 45}, {10, 10, 0, -45}, {-10, 10, 0, 225}, {-10, -10, 0, 135}, {30, -1, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arcStartAngle(c.dx, c.dy, c.previous), c.angle) << c.dx << "," << c.dy;
    }
}

struct ArcBoundsCase {
    const char* name;
    int centreX; // the centre pixel
    int centreY;
    bool vertical; // the bound is a column (false: a row)
    int bound;
    int inside;
};

// A circle of radius 12 touching each bound: the points on it are skipped, those next to it
// are drawn.
TEST_F(ShapeToolTest, ArcPointsOnOrBeyondTheBoundsAreSkipped) {
    const ArcBoundsCase cases[] = {
        {"left", 28, 100, true, 16, 17},
        {"right", 268, 100, true, 280, 279},
        {"top", 100, 28, false, 16, 17},
        {"bottom", 100, 174, false, 186, 185},
    };
    for (const ArcBoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        setGraphicsMode(screen);
        BitmapModeState& b = s.bitmap;
        b.referenceX = static_cast<Int>(c.centreX - 4);
        b.referenceY = static_cast<Int>(c.centreY - 3);
        b.pixelCursorX = static_cast<Int>(b.referenceX + 12);
        b.pixelCursorY = b.referenceY;
        keys.idle(400);
        EXPECT_EQ(drawArc(t.ctx, 20).step, bitmapModeStart);
        int onBound = 0;
        int nextToIt = 0;
        for (int i = 0; i < 200; ++i) {
            onBound += c.vertical ? pixel(c.bound, i) : pixel(i, c.bound);
            nextToIt += c.vertical ? pixel(c.inside, i) : pixel(i, c.inside);
        }
        EXPECT_EQ(onBound, 0);
        EXPECT_GT(nextToIt, 0);
    }
}

TEST_F(ShapeToolTest, AKeyDuringAnArcEndsItAfterThatPointAndIsNotActedOn) {
    showEditor(10, 10);
    ctrl('C');
    keys.press("\r", shift::ctrl);
    arrow(scan::right, 28);
    ctrl('S');
    keys.idle(4);
    ctrl('R');
    runMode();
    EXPECT_EQ(keys.busyPolls, 5);
    EXPECT_TRUE(labelShows("btmp")) << "back in the main state, not in rectangle mode";
    EXPECT_EQ(s.bitmap.pixelCursorX, 80);
}

TEST_F(ShapeToolTest, AFullCircleDrawsEveryPointOnItsRadius) {
    showEditor(10, 10);
    ctrl('C');
    keys.press("\r", shift::ctrl);
    arrow(scan::right, 28);
    ctrl('D');
    keys.idle(400);
    runMode();
    // Centre pixel (84, 83), radius 30: the circle reaches x = 54 and 114, y = 53 and 113.
    EXPECT_EQ(pixel(114, 83), 3);
    EXPECT_EQ(pixel(54, 83), 3);
    EXPECT_EQ(pixel(84, 53), 3);
    EXPECT_EQ(pixel(84, 113), 3);
    EXPECT_EQ(pixel(84, 83), 0) << "the centre does not survive";
}

} // namespace
} // namespace varnok::test

namespace varnok::test {
namespace {

// The cursor moved back onto the centre: the step of the arc divides by zero. The mode goes on
// at the main state's key wait, without a message, with the box where circle mode left it.
TEST_F(ShapeToolTest, ACircleOfRadiusZeroResumesAtTheKeyWaitOffTheCellGrid) {
    set(5, 5, 300);
    showEditor(5, 5);
    ctrl('C');
    arrow(scan::right, 11);
    keys.press("\r", shift::ctrl);
    arrow(scan::left, 2);
    ctrl('D');
    runMode();
    EXPECT_EQ(s.bitmap.pixelCursorX, 51);
    EXPECT_TRUE(labelShows("circ"));
    EXPECT_EQ(t.host.pauses, 0) << "no message";

    arrow(scan::right);
    run(bitmapModeKeyWait);
    EXPECT_EQ(s.bitmap.pixelCursorX, 59);
    EXPECT_EQ(s.cursorColumn, 7);
    // The cells right of the starting cell get nothing of its glyph.
    for (int y = 40; y < 48; ++y) {
        for (int x = 48; x < 59; ++x) {
            EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
        }
    }
}

} // namespace
} // namespace varnok::test

namespace varnok::test {
namespace {

struct ScriptedArc {
    const char* tail;
    bool wholeCircle;
    int boxX;
};

// The arc's polls are busy: a used-up script lets it finish, wait lets it finish before the
// next key, and a key given at once stops it after its first point.
TEST(ShapeToolScript, AKeyScriptDrawsTheWholeCircleOrStopsIt) {
    const ScriptedArc cases[] = {
        {"", true, 80},
        {"wait Right", true, 88},
        {"Right", false, 80},
    };
    for (const ScriptedArc& c : cases) {
        SCOPED_TRACE(c.tail);
        std::string script = "Ctrl+B Ctrl+C Ctrl+M";
        for (int i = 0; i < 28; ++i) {
            script += " Right";
        }
        script += std::string(" Ctrl+D ") + c.tail;
        ScriptKeyboard keyboard(parseKeyScript(script));
        TempDir drive;
        FakeHost host;
        Context ctx{keyboard, host, TestContext::driveMap(drive.path()), PrinterTarget{"unused"}};
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        ctx.state.savedCursorColumn = 10;
        ctx.state.savedCursorRow = 10;
        setGraphicsMode(ctx.screen);
        try {
            runDriver(ctx, drawEditorScreen);
        } catch (const ProgramExit&) {
        }
        // Centre pixel (84, 83), radius 30; the arc starts at (114, 83) and runs upwards.
        EXPECT_EQ(ctx.screen.pixel(114, 83), 3);
        EXPECT_EQ(ctx.screen.pixel(54, 83), c.wholeCircle ? 3 : 0);
        EXPECT_EQ(ctx.state.bitmap.pixelCursorX, c.boxX);
    }
}

} // namespace
} // namespace varnok::test
