/*
 * Checks the arithmetic that fits a 320 x 200 picture, or the 640-wide text screen, into a window.
 * A scale is chosen from the area, the scale and mode give a content size, and placement centres
 * that size in the area. The expected numbers rest on integer division, so a change in rounding
 * shows up here.
 */
#include "engine/window_layout.hpp"

#include <gtest/gtest.h>

namespace varnok::app {
namespace {

TEST(WindowLayout, LargestWholeScaleFits) {
    EXPECT_EQ(largestScaleFitting({1920, 1080}, false), 5); // 1600 x 1000
    EXPECT_EQ(largestScaleFitting({1920, 1080}, true), 4);  // 1280 x 960
    EXPECT_EQ(largestScaleFitting({640, 400}, false), 2);
    // One pixel short of 640 drops a whole scale.
    EXPECT_EQ(largestScaleFitting({639, 400}, false), 1);
    // Scale 1 is the floor, even where 320 x 200 does not fit.
    EXPECT_EQ(largestScaleFitting({100, 100}, false), 1);
}

TEST(WindowLayout, AspectCorrectionMakesFourByThree) {
    Size content = contentSize(ScreenMode::graphics, 5, true);
    EXPECT_EQ(content.width * 3, content.height * 4);
}

// Scales whose 6/5 is no whole number are 4:3 too, rows differing by a pixel, instead of no
// correction at scales 1 and 2 and a 6:5 picture at 3.
TEST(WindowLayout, AspectCorrectionIsFourByThreeAtEveryScale) {
    for (int scale = 1; scale <= 8; ++scale) {
        for (ScreenMode mode : {ScreenMode::graphics, ScreenMode::text}) {
            // Cross-multiplying keeps the ratio exact in integers: at scale 1, 320 * 3 = 240 * 4.
            Size content = contentSize(mode, scale, true);
            EXPECT_EQ(content.width * 3, content.height * 4) << scale;
        }
    }
    EXPECT_EQ(contentSize(ScreenMode::graphics, 2, true).height, 480);
    // The height decides: scale 3 needs 720 rows and 704 are left.
    EXPECT_EQ(largestScaleFitting({1366 - 32, 768 - 64}, true), 2);  // a laptop: 640 x 480
    // The width decides: scale 4 needs 1280 and 1248 are left.
    EXPECT_EQ(largestScaleFitting({1280 - 32, 1024 - 64}, true), 3); // 960 x 720
}

TEST(WindowLayout, CentredWithWholePixels) {
    Placement placed = placeScreen({1000, 700}, ScreenMode::graphics, false);
    EXPECT_EQ(placed.width, 960);
    EXPECT_EQ(placed.height, 600);
    // Half of what is left over: (1000 - 960) / 2, and (700 - 600) / 2 below.
    EXPECT_EQ(placed.x, 20);
    EXPECT_EQ(placed.y, 50);
}

TEST(WindowLayout, TextScreenFillsTheSameArea) {
    Placement graphics = placeScreen({1280, 800}, ScreenMode::graphics, false);
    Placement text = placeScreen({1280, 800}, ScreenMode::text, false);
    EXPECT_EQ(graphics.width, text.width);
    EXPECT_EQ(graphics.height, text.height);
    EXPECT_EQ(text.width % 640, 0);
}

TEST(WindowLayout, TextScreenFillsTheEditorsRectangleAtOddScalesToo) {
    for (int scale : {1, 2, 3, 5}) {
        for (bool aspect : {false, true}) {
            Size graphics = contentSize(ScreenMode::graphics, scale, aspect);
            Size text = contentSize(ScreenMode::text, scale, aspect);
            // At scale 3 both are 960 wide, so a text pixel covers 1.5 window pixels.
            EXPECT_EQ(text.width, graphics.width) << scale;
            EXPECT_EQ(text.height, graphics.height) << scale;
        }
    }
}

TEST(WindowLayout, TooSmallAreaShrinksKeepingTheShape) {
    Placement placed = placeScreen({200, 200}, ScreenMode::graphics, false);
    EXPECT_EQ(placed.width, 200);
    // The width limits: 200 * 200 / 320 = 125. The 75 spare rows halve to 37, rounded down.
    EXPECT_EQ(placed.height, 125);
    EXPECT_EQ(placed.y, 37);
}

} // namespace
} // namespace varnok::app
