/*
 * Draws lines, boxes and path strings on fresh graphics screens and compares the resulting pixels,
 * either with a grid of digits and dots or with a second screen. The shapes share state on the
 * screen: the last point and the drawing colour. Pixels, lines and boxes set that state, and a
 * path starts from it, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "machine/screen.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::errorOf;
using test::graphicsScreen;
using test::pixelGrid;
using Grid = std::vector<std::string>;

TEST(Shapes, LineIncludesBothEndsAndIsTheSameFromEitherEnd) {
    const int ends[][4] = {{0, 0, 7, 3}, {7, 0, 0, 5}, {3, 0, 3, 6}, {0, 2, 6, 2},
                           {1, 1, 5, 5}, {0, 6, 7, 0}, {2, 3, 2, 3}};
    for (auto& e : ends) {
        Screen forward = graphicsScreen();
        Screen backward = graphicsScreen();
        drawLine(forward, e[0], e[1], e[2], e[3], 3);
        drawLine(backward, e[2], e[3], e[0], e[1], 3);
        EXPECT_EQ(forward.pixels, backward.pixels);
        EXPECT_EQ(getPixel(forward, e[0], e[1]), 3);
        EXPECT_EQ(getPixel(forward, e[2], e[3]), 3);
        // The longer axis decides the pixel count: from (0,6) to (7,0) the distances are 7 and 6,
        // so 8 pixels. A line from a point to itself still paints 1.
        int longest = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
        EXPECT_EQ(test::countColour(forward, 3), longest + 1) << "one pixel per step";
    }
}

TEST(Shapes, ShallowLineLooksLikeThePicture) {
    Screen screen = graphicsScreen();
    drawLine(screen, 0, 0, 7, 3, 2);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 8, 4),
              (Grid{"22......", "..22....", "....22..", "......22"}));
}

TEST(Shapes, LineOffTheScreenIsClippedAndMovesTheLastPoint) {
    Screen screen = graphicsScreen();
    // Columns 0 to 319 are painted, and colour 7 shows up as 3. The last point keeps the unclipped
    // end, x = 400.
    drawLine(screen, -5, 100, 400, 100, 7);
    EXPECT_EQ(test::countColour(screen, 3), 320);
    EXPECT_EQ(screen.lastX, 400);
    EXPECT_EQ(screen.lastY, 100);
}

TEST(Shapes, BoxIsAnOutlineAndColourMinusOneIsThree) {
    Screen screen = graphicsScreen();
    // The corners come lower right first, yet the last point becomes the second one given, (1,0).
    drawBox(screen, 5, 3, 1, 0, -1);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 7, 5),
              (Grid{".33333.", ".3...3.", ".3...3.", ".33333.", "......."}));
    EXPECT_EQ(screen.lastX, 1);
    EXPECT_EQ(screen.lastY, 0);
    EXPECT_EQ(screen.drawingColour, 3);
}

TEST(Shapes, PathDrawsInTheLastColourFromTheLastPoint) {
    Screen screen = graphicsScreen();
    // This pixel gives the path both its start and its colour 2, as drawPath takes neither.
    setPixel(screen, 1, 1, 2);
    drawPath(screen, "R3 D2 L3 U2");
    EXPECT_EQ(pixelGrid(screen, 0, 0, 6, 5),
              (Grid{"......", ".2222.", ".2..2.", ".2222.", "......"}));
    EXPECT_EQ(screen.lastX, 1);
    EXPECT_EQ(screen.lastY, 1);
}

TEST(Shapes, TitleFramePathsDrawTheTwoRectangles) {
    Screen screen = graphicsScreen();
    setPixel(screen, 0, 0);
    drawPath(screen, "R319 D116 L319 U116");
    setPixel(screen, 2, 2);
    drawPath(screen, "R315 D112 L315 U112");
    Screen expected = graphicsScreen();
    drawBox(expected, 0, 0, 319, 116);
    drawBox(expected, 2, 2, 317, 114);
    EXPECT_EQ(screen.pixels, expected.pixels);
}

TEST(Shapes, ShortPathsDrawThreePixels) {
    Screen screen = graphicsScreen();
    setPixel(screen, 4, 0);
    // A distance counts steps, not pixels: D2 from (4,0) ends at (4,2) and paints rows 0, 1 and 2.
    drawPath(screen, "D2");
    setPixel(screen, 0, 4);
    drawPath(screen, "R2");
    EXPECT_EQ(pixelGrid(screen, 0, 0, 5, 5), (Grid{"....3", "....3", "....3", ".....", "333.."}));
    EXPECT_EQ(screen.lastX, 2);
    EXPECT_EQ(screen.lastY, 4);
}

TEST(Shapes, MalformedPathIsAnIllegalCall) {
    Screen screen = graphicsScreen();
    EXPECT_EQ(errorOf([&] { drawPath(screen, "X3"); }), err::illegalFunctionCall);
    EXPECT_EQ(errorOf([&] { drawPath(screen, "R3x"); }), err::illegalFunctionCall);
}

} // namespace
} // namespace varnok
