#include "bitmap/area_tools.hpp"

#include "bitmap/bitmap_fixture.hpp"

namespace varnok::test {
namespace {

// Inner area (5, 5)-(6, 5): two cells wide, one high. The centre is cell (5, 5), so the right
// cell turns into the cell below the area; colour 2 vanishes, colour 1 comes out as 3.
TEST_F(BitmapTest, TurnOfTwoByOneLandsBelowTheArea) {
    setPixel(screen, 40, 40, 1);
    setPixel(screen, 41, 40, 2);
    setPixel(screen, 42, 41, 3);
    setPixel(screen, 48, 40, 3);
    setPixel(screen, 55, 47, 3);
    set(5, 5, 65);
    set(6, 5, 66);
    markAt(4, 4);
    boxOn(7, 6);
    EXPECT_EQ(turnObject(t.ctx).step, bitmapModeKeyWait);
    EXPECT_EQ(cell(5, 5), 32);
    EXPECT_EQ(cell(6, 5), 32);
    EXPECT_EQ(cell(4, 4), 129) << "turn keeps the mark";
    std::vector<std::string> expected(16, std::string(16, '.'));
    expected[0][7] = '3';  // (40, 40), colour 1
    expected[2][6] = '3';  // (42, 41)
    expected[8][7] = '3';  // (48, 40): the right cell, turned below the area
    expected[15][0] = '3'; // (55, 47)
    EXPECT_EQ(pixelGrid(screen, 40, 40, 16, 16), expected);
}

// A three by three area in window columns 34 to 36: every cell comes out turned.
TEST_F(BitmapTest, TurnReachingWindowColumn36KeepsEveryCell) {
    for (int c = 34; c <= 36; ++c) {
        for (int r = 11; r <= 13; ++r) {
            setPixel(screen, 8 * c, 8 * r, 3); // each cell's top left pixel
            set(c, r, 65);
        }
    }
    setPixel(screen, 8 * 36 + 1, 8 * 11, 3); // and the one right of it in the top right cell
    markAt(33, 10);
    boxOn(37, 14);
    turnObject(t.ctx);
    for (int c = 34; c <= 36; ++c) {
        for (int r = 11; r <= 13; ++r) {
            EXPECT_EQ(cell(c, r), 32) << c << ", " << r;
            // The top left pixel of each cell goes to the top right pixel of the turned cell.
            const int turnedColumn = 35 + 12 - r;
            const int turnedRow = 12 + c - 35;
            EXPECT_EQ(screen.pixel(8 * turnedColumn + 7, 8 * turnedRow), 3) << c << ", " << r;
            EXPECT_EQ(screen.pixel(8 * c, 8 * r), 0) << c << ", " << r;
        }
    }
    EXPECT_EQ(screen.pixel(8 * 36 + 7, 8 * 13 + 1), 3) << "right of the corner turns below it";
}

// The dot under the zoom cursor starts as source pixel (14, 13); a set dot is moved off before
// Ctrl-Z, the cursor ends on a set pixel, which comes back cleared.
TEST_F(BitmapTest, ZoomWritesChangedDotsBackAndClearsTheOneUnderTheCursor) {
    setPixel(screen, 40 + 14, 40 + 13, 3);
    setPixel(screen, 40 + 20, 40 + 20, 1);
    markAt(5, 5);
    boxOn(9, 9);
    keys.press(ext(scan::right));
    keys.press("\r");
    keys.press(ext(scan::left));
    keys.press(ctrlKey('Z'));
    giveCellBack();
    EXPECT_EQ(runTool(zoomIn), bitmapModeRedisplay);
    EXPECT_EQ(screen.pixel(40 + 15, 40 + 13), 3) << "the dot set with Enter";
    EXPECT_EQ(screen.pixel(40 + 14, 40 + 13), 0) << "the dot under the cursor at the end";
    EXPECT_EQ(screen.pixel(40 + 20, 40 + 20), 1) << "other colours come back as they were";
    EXPECT_EQ(cell(5, 5), 32) << "the mark is used up";
    EXPECT_EQ(s.bitmap.pixelCursorX, 40);
    EXPECT_EQ(s.bitmap.pixelCursorY, 40);
    EXPECT_EQ(pixelGrid(screen, 220, 120, 65, 65),
              std::vector<std::string>(65, std::string(65, '.')))
        << "the dots are left cleared";
}

// The cursor goes 30 dots one way, sets the dot where it stopped, steps back and leaves. Dots
// inside the square come back as source pixels; outside it they stay on the screen.
TEST_F(BitmapTest, ZoomCursorStopsAtItsLimits) {
    struct Case {
        const char* name;
        std::uint8_t towards, back;
        int x, y; // the screen pixel set in the end
    };
    const Case cases[] = {
        {"right edge of the square", scan::right, scan::left, 40 + 32, 40 + 13},
        {"bottom edge of the square", scan::down, scan::up, 40 + 14, 40 + 32},
        {"left of the square", scan::left, scan::right, 204, 146},
        {"above the square", scan::up, scan::down, 248, 102},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BitmapScene fresh;
        fresh.markAt(5, 5);
        fresh.boxOn(9, 9);
        for (int i = 0; i < 30; ++i) {
            fresh.keys.press(ext(k.towards));
        }
        fresh.keys.press("\r");
        fresh.keys.press(ext(k.back));
        fresh.keys.press(ctrlKey('Z'));
        fresh.giveCellBack();
        fresh.runTool(zoomIn);
        EXPECT_EQ(fresh.screen.pixel(k.x, k.y), 3);
        EXPECT_EQ(countColour(fresh.screen, 3), 1) << "only that pixel";
    }
}

// A mark in window column 37: source columns from 24 on lie off the screen. Their dots show
// colour 3 during the zoom and nothing is written for them.
TEST_F(BitmapTest, ZoomSourceOffTheScreenShowsSetDotsAndIsNotWrittenBack) {
    markAt(37, 10);
    setPixel(screen, 304, 80, 2);
    boxOn(30, 12);
    std::vector<std::string> dotsSeen;
    keys.onPoll = [&] {
        if (dotsSeen.empty()) {
            dotsSeen = pixelGrid(screen, 220, 120, 65, 1);
        }
    };
    keys.press(ctrlKey('Z'));
    giveCellBack();
    EXPECT_EQ(runTool(zoomIn), bitmapModeRedisplay);
    ASSERT_FALSE(dotsSeen.empty());
    EXPECT_EQ(dotsSeen[0], std::string(16, '.') + "2" + std::string(31, '.') + "3.3.3.3.3.3.3.3.3");
    EXPECT_EQ(screen.pixel(304, 80), 2);
    EXPECT_EQ(screen.pixel(319, 80), 0);
}

// Source rows 96 to 104 overlap the copy from row 100: the copy of (24, 96) at (32, 100) is read
// again when the enlarge comes to row 100.
TEST_F(BitmapTest, EnlargeReadsWhatItHasAlreadyCopiedWhereSourceAndCopyOverlap) {
    markAt(2, 12);
    setPixel(screen, 24, 96, 3);
    boxOn(4, 13);
    giveCellBack();
    EXPECT_EQ(enlargeArea(t.ctx).step, bitmapModeRedisplay);
    EXPECT_EQ(cell(2, 12), 32) << "the mark is used up";
    EXPECT_EQ(pixelGrid(screen, 32, 100, 2, 2), (std::vector<std::string>{"33", "33"}));
    EXPECT_EQ(pixelGrid(screen, 48, 108, 4, 4), std::vector<std::string>(4, "33.."))
        << "row 100 held the copy of row 96 when it was read";
    EXPECT_EQ(s.bitmap.pixelState, 0);
}

TEST_F(BitmapTest, EnlargeDoublesTheAreaFromItsCorners) {
    setPixel(screen, 88, 44, 2);
    setPixel(screen, 96, 48, 1); // the box cell's top left pixel: the last one copied
    setPixel(screen, 97, 48, 3); // beyond the area
    markAt(10, 5);
    boxOn(12, 6);
    giveCellBack();
    EXPECT_EQ(enlargeArea(t.ctx).step, bitmapModeRedisplay);
    EXPECT_EQ(pixelGrid(screen, 32, 108, 2, 2), (std::vector<std::string>{"22", "22"}));
    EXPECT_EQ(pixelGrid(screen, 48, 116, 4, 2), (std::vector<std::string>{"11..", "11.."}));
}

} // namespace
} // namespace varnok::test
