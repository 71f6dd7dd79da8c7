/*
 * Checks the pixel operations and the screen state they keep beside the picture: the last point,
 * the drawing colour and a revision number that moves when the picture changes. Runs are checked
 * against single pixels, and the rest covers points off the screen, rounding, clearing and use in
 * text mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/screen.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::errorOf;
using test::graphicsScreen;

TEST(Pixels, ColourKeepsTheLowEightBitsAndClampsAboveThree) {
    // The low eight bits are taken first and the limit comes second: 256 becomes 0, 257 becomes 1,
    // and -1 becomes 255 and then 3.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},  {7, 3},
                                         {255, 3}, {256, 0}, {257, 1}, {-1, 3}, {0x102, 2}};
    for (auto [given, drawn] : cases) {
        Screen screen = graphicsScreen();
        // The pixel starts as 3 so that a drawn 0 shows as a change.
        setPixel(screen, 5, 6, 3);
        setPixel(screen, 5, 6, given);
        EXPECT_EQ(getPixel(screen, 5, 6), drawn) << given;
        EXPECT_EQ(screen.drawingColour, drawn) << given;
    }
}

// A run does what setPixel does for each of its pixels in turn, on and off the screen.
TEST(Pixels, ARunSetsPixelsAsSetPixelDoesOneAfterAnother) {
    const std::vector<std::uint8_t> colours{1, 0, 7, 2, 3, 255, 1};
    // The run is seven pixels long, so these starts put it fully inside, cut at the left, cut at
    // the right in the last row, and wholly off each side.
    const std::pair<int, int> starts[] = {{10, 5},  {-3, 5},  {316, 199}, {-20, 5},
                                          {320, 5}, {10, -1}, {10, 200}};
    for (auto [x, y] : starts) {
        Screen expected = graphicsScreen();
        setPixel(expected, 12, 5, 3); // something to overwrite
        Screen screen = expected;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            setPixel(expected, x + static_cast<int>(i), y, colours[i]);
        }
        const Screen start = screen;
        setPixelRun(screen, x, y, colours);
        EXPECT_EQ(screen.pixels, expected.pixels) << x << "," << y;
        // The revision must move exactly when some pixel differs, so a run that is wholly off the
        // screen leaves it alone.
        EXPECT_EQ(screen.revision != start.revision, screen.pixels != start.pixels)
            << x << "," << y;
        EXPECT_EQ(screen.lastX, expected.lastX);
        EXPECT_EQ(screen.lastY, expected.lastY);
        EXPECT_EQ(screen.drawingColour, expected.drawingColour);
    }
    Screen screen = graphicsScreen();
    setPixel(screen, 4, 4, 1);
    Screen before = screen;
    // An empty run has no last pixel, so the last point and the colour must stay as they were.
    setPixelRun(screen, 0, 0, {});
    EXPECT_EQ(screen.lastX, before.lastX);
    EXPECT_EQ(screen.drawingColour, before.drawingColour);
}

TEST(Pixels, PointsOffTheScreenReadMinusOneAndAreNotDrawn) {
    Screen screen = graphicsScreen();
    const std::pair<int, int> outside[] = {{320, 0}, {-1, 0}, {0, 200}, {0, -1}, {32767, -32768}};
    for (auto [x, y] : outside) {
        auto before = screen.pixels;
        setPixel(screen, x, y, 3);
        EXPECT_EQ(screen.pixels, before) << x << "," << y;
        EXPECT_EQ(getPixel(screen, x, y), -1) << x << "," << y;
        // The last point moves even though nothing is drawn.
        EXPECT_EQ(screen.lastX, x);
        EXPECT_EQ(screen.lastY, y);
    }
    EXPECT_EQ(getPixel(screen, 319, 199), 0);
}

TEST(Pixels, RealCoordinatesRoundHalfToEven) {
    Screen screen = graphicsScreen();
    // The two points mirror each other in different colours, so swapped coordinates would show.
    setPixel(screen, 2, 4, 1);
    setPixel(screen, 4, 2, 2);
    EXPECT_EQ(getPixel(screen, 2.5, 3.5), 1); // 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(getPixel(screen, 1.51, 4.49), 1);
    EXPECT_EQ(getPixel(screen, 3.5, 2.5), 2);    // 3.5 -> 4, 2.5 -> 2
    EXPECT_EQ(getPixel(screen, 319.5, 0.0), -1); // 320
    EXPECT_EQ(getPixel(screen, -0.5, 0.0), 0);   // -0 is column 0
    // 40000 does not fit the integer range, so it raises an error and does not read as -1.
    EXPECT_EQ(errorOf([&] { getPixel(screen, 40000.0, 0.0); }), err::overflow);
}

TEST(Pixels, ReadingDoesNotMoveTheLastPointAndOnlyChangesBumpTheRevision) {
    Screen screen = graphicsScreen();
    setPixel(screen, 1, 1, 3);
    auto revision = screen.revision;
    getPixel(screen, 100, 100);
    EXPECT_EQ(screen.lastX, 1);
    // Drawing the colour that is already there is no change, so the revision stays.
    setPixel(screen, 1, 1, 3);
    EXPECT_EQ(screen.revision, revision);
    setPixel(screen, 1, 1, 0);
    EXPECT_GT(screen.revision, revision);
}

TEST(Pixels, GraphicsModeClearsAndResets) {
    Screen screen = graphicsScreen();
    // Drawing with 2 moves the drawing colour off 3, so the reset below can be seen.
    setPixel(screen, 7, 7, 2);
    moveTextCursor(screen, 5, 5);
    setGraphicsMode(screen);
    EXPECT_EQ(test::countColour(screen, 0), 320 * 200);
    EXPECT_EQ(screen.textRow, 1);
    EXPECT_EQ(screen.textColumn, 1);
    EXPECT_EQ(screen.drawingColour, 3);
}

TEST(Pixels, PixelOperationsAreIllegalOnTheTextScreen) {
    Screen screen;
    setTextMode(screen);
    EXPECT_EQ(errorOf([&] { setPixel(screen, 0, 0); }), err::illegalFunctionCall);
    EXPECT_EQ(errorOf([&] { getPixel(screen, 0, 0); }), err::illegalFunctionCall);
}

} // namespace
} // namespace varnok
