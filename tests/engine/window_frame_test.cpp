#include "engine/window_frame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace varnok::app {
namespace {

constexpr WindowColours colours{10, 11, 12, 13};

Screen patternScreen(int seed) {
    Screen screen;
    setGraphicsMode(screen);
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::graphicsWidth; ++x) {
            setPixel(screen, x, y, (x * 7 + y * 3 + seed + x * y / 11) % 4);
        }
    }
    return screen;
}

struct Window {
    Size size;
    std::vector<std::uint32_t> pixels;
    explicit Window(Size s) : size(s), pixels(static_cast<std::size_t>(s.width * s.height)) {}
    int pitch() const { return size.width * 4; }
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * size.width + x)];
    }
};

TEST(WindowFrame, ChangedCellsBecomeSeparateRectanglesOfWholeCells) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changes; // pixels that change
        std::vector<PixelArea> extra;
        std::vector<PixelArea> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"a cursor and a palette entry far apart",
         {{150, 100}, {315, 20}},
         {},
         {{312, 16, 319, 23}, {144, 96, 151, 103}}},
        {"neighbours along a row join", {{8, 0}, {23, 7}}, {}, {{8, 0, 23, 7}}},
        {"the same run in the rows below joins", {{8, 0}, {8, 8}, {15, 15}}, {}, {{8, 0, 15, 15}}},
        {"runs of other widths below stay apart",
         {{8, 0}, {8, 8}, {16, 8}},
         {},
         {{8, 0, 15, 7}, {8, 8, 23, 15}}},
        {"the cursor's cells count as changed", {}, {{40, 70, 47, 71}}, {{40, 64, 47, 71}}},
    };
    for (const Case& c : cases) {
        Screen screen = patternScreen(0);
        ShownFrame shown;
        shown.rememberAll(screen);
        for (auto [x, y] : c.changes) {
            setPixel(screen, x, y, (screen.pixel(x, y) + 1) % 4);
        }
        EXPECT_EQ(shown.changedAreas(screen, c.extra), c.expected) << c.what;
    }
}

// The text screen's 80 cells a row, and a change in any one pixel row or column of a cell.
TEST(WindowFrame, TheTextScreensChangedCellsAreFoundToItsLastPixel) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changes;
        std::vector<PixelArea> expected;
    };
    const Case cases[] = {
        {"the last pixel of the screen", {{639, 199}}, {{632, 192, 639, 199}}},
        {"a cell's last pixel row alone", {{0, 7}}, {{0, 0, 7, 7}}},
        {"a cell's last pixel column alone", {{327, 90}}, {{320, 88, 327, 95}}},
        {"cells 64 and 65 of a row join", {{8 * 63, 50}, {8 * 64 + 7, 55}}, {{504, 48, 519, 55}}},
    };
    for (const Case& c : cases) {
        Screen screen;
        setTextMode(screen);
        ShownFrame shown;
        shown.rememberAll(screen);
        for (auto [x, y] : c.changes) {
            screen.pixels[static_cast<std::size_t>(y * Screen::textModeWidth + x)] = 3;
        }
        EXPECT_EQ(shown.changedAreas(screen, {}), c.expected) << c.what;
    }
}

TEST(WindowFrame, RememberedAreasAreNoLongerChanged) {
    Screen screen = patternScreen(0);
    ShownFrame shown;
    shown.rememberAll(screen);
    screen = patternScreen(1);
    std::vector<PixelArea> areas = shown.changedAreas(screen, {});
    EXPECT_EQ(areas, (std::vector<PixelArea>{{0, 0, 319, 199}}));
    shown.remember(screen, areas);
    EXPECT_TRUE(shown.changedAreas(screen, {}).empty());
}

// Each window pixel shows the screen pixel it lies on, rounded down, at whole scales and at
// the 4:3 shape where blocks differ in height; drawing only the changed cells over the old
// picture gives the picture drawn whole.
TEST(WindowFrame, ChangedCellsDrawTheSamePictureAsAWholeDraw) {
    const Placement placements[] = {{1, 0, 960, 600}, {7, 5, 960, 720}, {3, 2, 400, 250}};
    for (const Placement& place : placements) {
        Size size{place.x + place.width + 5, place.y + place.height + 4};
        FrameMap map;
        map.place(place, Screen::graphicsWidth);
        const PixelArea all{0, 0, 319, 199};
        const PixelArea cursor{80, 30, 87, 31};

        Screen before = patternScreen(0);
        Window drawn(size);
        map.draw(drawn.pixels.data(), drawn.pitch(), size, before, all, colours, {});
        for (int wy = place.y; wy < place.y + place.height; wy += 3) {
            for (int wx = place.x; wx < place.x + place.width; wx += 5) {
                int sx = (wx - place.x) * 320 / place.width;
                int sy = (wy - place.y) * 200 / place.height;
                ASSERT_EQ(drawn.at(wx, wy), colours[before.pixel(sx, sy)]) << wx << "," << wy;
            }
        }
        EXPECT_EQ(drawn.at(place.x - 1, place.y), 0u) << "nothing left of the picture";

        Screen after = before;
        for (int x = 100; x < 120; ++x) {
            setPixel(after, x, 150, 3 - after.pixel(x, 150));
        }
        setPixel(after, 319, 199, 3 - after.pixel(319, 199));
        ShownFrame shown;
        shown.rememberAll(before);
        for (const PixelArea& area : shown.changedAreas(after, {cursor})) {
            map.draw(drawn.pixels.data(), drawn.pitch(), size, after, area, colours, cursor);
        }
        Window whole(size);
        map.draw(whole.pixels.data(), whole.pitch(), size, after, all, colours, cursor);
        EXPECT_EQ(drawn.pixels, whole.pixels);
        WindowRect r = map.windowRect(cursor);
        EXPECT_EQ(whole.at(r.x, r.y), colours[3]) << "the cursor shows in colour 3";
    }
}

// The text screen at scale 3: 640 pixels over 960 window pixels, each 1.5 wide. Scaled up by 2
// and then linearly down, a pixel's edge mixes its two colours in at most one window pixel, and
// changed cells still draw what a whole draw does.
TEST(WindowFrame, TextScreenAtAnOddScaleIsSharpWithAtMostOneMixedPixelAnEdge) {
    constexpr WindowColours grey{0x00000000u, 0x00555555u, 0x00AAAAAAu, 0x00FFFFFFu};
    const Placement place{2, 1, 960, 600};
    const Size size{place.x + place.width + 2, place.y + place.height + 2};
    FrameMap map;
    map.place(place, Screen::textModeWidth, true);
    ASSERT_TRUE(map.filtered());
    Screen screen;
    setTextMode(screen);
    auto white = [](Screen& text, int x, int y) {
        text.pixels[static_cast<std::size_t>(y * Screen::textModeWidth + x)] = 3;
    };
    white(screen, 1, 0); // one white text pixel on black: window x 1.5 to 3
    white(screen, 10, 5);
    white(screen, 11, 5); // two side by side: window x 15 to 18
    Window drawn(size);
    const PixelArea all{0, 0, Screen::textModeWidth - 1, Screen::height - 1};
    map.draw(drawn.pixels.data(), drawn.pitch(), size, screen, all, grey, {});
    auto at = [&](int x, int y) { return drawn.at(place.x + x, place.y + y); };
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(1, 0), 0x00808080u) << "the edge at 1.5: half and half";
    EXPECT_EQ(at(2, 0), 0x00FFFFFFu);
    EXPECT_EQ(at(3, 0), 0u);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(at(2, y), 0x00FFFFFFu) << "rows are whole: 3 window rows a text row";
    }
    EXPECT_EQ(at(2, 3), 0u);
    for (int x = 15; x < 18; ++x) {
        EXPECT_EQ(at(x, 15), 0x00FFFFFFu) << x;
    }
    EXPECT_EQ(at(14, 15), 0u);
    EXPECT_EQ(at(18, 15), 0u);
    // Whole screen pixels never mix: the scale 2 text screen is drawn in the four colours only.
    FrameMap even;
    even.place({0, 0, 1280, 400}, Screen::textModeWidth, true);
    EXPECT_FALSE(even.filtered());

    // A changed cell redraws what a whole draw gives, the mixed edge of its neighbour too.
    Screen after = screen;
    white(after, 16, 5);
    ShownFrame shown;
    shown.rememberAll(screen);
    for (const PixelArea& area : shown.changedAreas(after, {})) {
        map.draw(drawn.pixels.data(), drawn.pitch(), size, after, area, grey, {});
    }
    Window whole(size);
    map.draw(whole.pixels.data(), whole.pitch(), size, after, all, grey, {});
    EXPECT_EQ(drawn.pixels, whole.pixels);
}

} // namespace
} // namespace varnok::app
