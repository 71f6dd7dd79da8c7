// Where the window's panel goes: beside the picture in a wide window, below it in a tall one,
// aligned with it, a margin from the window's edges, never over it or out of the window, left
// out where it would not get its smallest size; its text legible and growing with the window.

#include <gtest/gtest.h>

#include <string>

#include "engine/panel_layout.hpp"

namespace varnok::app {
namespace {

std::string named(Size area) {
    return std::to_string(area.width) + "x" + std::to_string(area.height);
}

bool overlap(const Placement& a, const Placement& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void expectWithin(const Placement& p, Size area, int margin, const std::string& name) {
    EXPECT_GE(p.x, margin) << name;
    EXPECT_GE(p.y, margin) << name;
    EXPECT_LE(p.x + p.width, area.width - margin) << name;
    EXPECT_LE(p.y + p.height, area.height - margin) << name;
}

TEST(PanelLayout, BesideWhenWideBelowWhenTallAlignedAndNeverOverThePicture) {
    struct Case {
        Size area;
        PanelSide side;
        int screenWidth;
    };
    const Case cases[] = {
        {{1528, 800}, PanelSide::right, 960},   {{1200, 700}, PanelSide::right, 640},
        {{800, 1000}, PanelSide::below, 640},   {{1024, 768}, PanelSide::below, 640},
        {{1920, 1080}, PanelSide::right, 1280}, {{3840, 2160}, PanelSide::right, 2880},
        {{640, 640}, PanelSide::below, 320},    {{700, 260}, PanelSide::right, 320},
        {{400, 250}, PanelSide::none, 320},     {{320, 200}, PanelSide::none, 320},
    };
    for (const Case& c : cases) {
        const std::string name = named(c.area);
        const WindowLayout layout = layoutWindow(c.area, ScreenMode::graphics, false, true);
        EXPECT_EQ(layout.side, c.side) << name;
        EXPECT_EQ(layout.screen.width, c.screenWidth) << name;
        if (layout.side == PanelSide::none) {
            continue;
        }
        EXPECT_GE(layout.textPixels, 13) << name;
        EXPECT_GE(layout.margin, 8) << name;
        expectWithin(layout.screen, c.area, layout.margin, name);
        expectWithin(layout.panel, c.area, layout.margin, name);
        EXPECT_FALSE(overlap(layout.screen, layout.panel)) << name;
        if (layout.side == PanelSide::right) {
            EXPECT_EQ(layout.panel.y, layout.screen.y) << name;
            EXPECT_GE(layout.panel.x, layout.screen.x + layout.screen.width + layout.margin)
                << name;
            EXPECT_GE(layout.panel.height, layout.screen.height) << name;
        } else {
            EXPECT_EQ(layout.panel.x, layout.screen.x) << name;
            EXPECT_GE(layout.panel.y, layout.screen.y + layout.screen.height + layout.margin)
                << name;
            EXPECT_GE(layout.panel.width, layout.screen.width) << name;
        }
        // Room for lines of text of at least twenty characters.
        EXPECT_GE(layout.panel.width, 20 * layout.textPixels) << name;
        EXPECT_GE(layout.panel.height, 14 * layout.textPixels) << name;
    }
    EXPECT_EQ(layoutWindow({1528, 800}, ScreenMode::graphics, false, false).side, PanelSide::none);
}

TEST(PanelLayout, TextGrowsWithTheWindowAndTheDesktopsScale) {
    EXPECT_EQ(panelTextPixels({320, 200}, 1.0), 15);
    EXPECT_EQ(panelTextPixels({1528, 800}, 1.0), 15);
    EXPECT_EQ(panelTextPixels({1600, 1100}, 1.0), 19);
    EXPECT_GT(panelTextPixels({3840, 2160}, 1.0), panelTextPixels({1920, 1080}, 1.0));
    EXPECT_EQ(panelTextPixels({3840, 2160}, 1.0), 30); // no larger
    EXPECT_EQ(panelTextPixels({1528, 800}, 2.0), 30);  // 764 x 400 as the desktop counts it
    EXPECT_EQ(panelTextPixels({1528, 800}, 0.5), 15);  // never below the legible size
    // A doubled desktop keeps the panel beside the picture, its text doubled.
    const WindowLayout doubled = layoutWindow({3056, 1600}, ScreenMode::graphics, false, true, 2.0);
    EXPECT_EQ(doubled.side, PanelSide::right);
    EXPECT_EQ(doubled.textPixels, 2 * panelTextPixels({1528, 800}, 1.0));
}

TEST(PanelLayout, TheFirstWindowShowsItsScaleWithThePanelBeside) {
    for (int scale = 1; scale <= 5; ++scale) {
        for (bool aspect : {false, true}) {
            const Size first = firstWindowSize(scale, aspect, true);
            const WindowLayout layout = layoutWindow(first, ScreenMode::graphics, aspect, true);
            EXPECT_EQ(layout.side, PanelSide::right) << scale;
            EXPECT_EQ(layout.screen.width, contentSize(ScreenMode::graphics, scale, aspect).width)
                << scale;
        }
    }
    EXPECT_EQ(firstWindowSize(2, false, false).width, 640);
    // A 1024 x 768 desktop less the frame: scale 3 alone would fit, not with the panel.
    EXPECT_EQ(largestFirstScale({992, 704}, false, false), 3);
    EXPECT_EQ(largestFirstScale({992, 704}, false, true), 2);
    EXPECT_EQ(largestFirstScale({300, 150}, false, true), 1);
}

} // namespace
} // namespace varnok::app
