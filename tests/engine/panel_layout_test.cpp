// Where the side panel goes: right of the picture in a window wider than 4:3, below it otherwise,
// left out where the picture would lose scale 1; the first window leaves room for it.

#include <gtest/gtest.h>

#include "engine/panel_picture.hpp"

namespace varnok::app {
namespace {

TEST(PanelLayout, RightOfTheScreenWhenWideBelowWhenTallNoneWhenTooSmall) {
    struct Case {
        Size area;
        PanelSide side;
        int screenWidth; // of the picture placed beside it
    };
    const Case cases[] = {
        {{888, 400}, PanelSide::right, 640},  // the first window at scale 2
        {{640, 640}, PanelSide::below, 640},  // taller than 4:3
        {{1024, 768}, PanelSide::below, 640}, // exactly 4:3 is not wider
        {{1776, 800}, PanelSide::right, 1280},
        {{400, 250}, PanelSide::none, 320}, // no room beside scale 1
    };
    for (const Case& c : cases) {
        const WindowLayout layout = layoutWindow(c.area, ScreenMode::graphics, false, true);
        EXPECT_EQ(layout.side, c.side) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(layout.screen.width, c.screenWidth) << c.area.width << "x" << c.area.height;
        if (layout.side == PanelSide::right) {
            EXPECT_GE(layout.panel.x, layout.screen.x + layout.screen.width);
            EXPECT_EQ(layout.panel.x + layout.panel.width, c.area.width);
        }
        if (layout.side == PanelSide::below) {
            EXPECT_GE(layout.panel.y, layout.screen.y + layout.screen.height);
            EXPECT_LE(layout.panel.y + layout.panel.height, c.area.height);
        }
    }
    EXPECT_EQ(layoutWindow({888, 400}, ScreenMode::graphics, false, false).side, PanelSide::none);
}

TEST(PanelLayout, TheFirstWindowFitsTheDesktopWithItsPanel) {
    EXPECT_EQ(firstWindowSize(2, false, true).width, 888);
    EXPECT_EQ(firstWindowSize(2, false, false).width, 640);
    // A 1024 x 768 desktop less the frame: scale 3 alone would fit, not with the panel.
    EXPECT_EQ(largestFirstScale({992, 704}, false, false), 3);
    EXPECT_EQ(largestFirstScale({992, 704}, false, true), 2);
    EXPECT_EQ(largestFirstScale({1888, 1016}, false, true), 4);
    EXPECT_EQ(largestFirstScale({300, 150}, false, true), 1);
    // The layout of the first window shows the screen at the scale it was made for.
    const Size first = firstWindowSize(4, false, true);
    EXPECT_EQ(layoutWindow(first, ScreenMode::graphics, false, true).screen.width, 1280);
}

} // namespace
} // namespace varnok::app
