#include "bitmap/area_tools.hpp"

#include "bitmap/bitmap_fixture.hpp"

namespace varnok::test {
namespace {

TEST_F(BitmapTest, FillStartedOnABorderPixelFillsNothing) {
    drawBox(screen, 40, 40, 100, 80, 3); // the box's top left pixel lies on the border
    const Screen before = screen;
    boxOn(5, 5);
    fillArea(t.ctx);
    EXPECT_EQ(screen.pixels, before.pixels);
}

// A wall through the cross-hair's vertical arm: taking the cross-hair off must not open it.
TEST_F(BitmapTest, FillKeepsTheBorderUnderTheCrossHair) {
    drawBox(screen, 16, 16, 100, 80, 3);
    drawLine(screen, 44, 16, 44, 80, 3);
    boxOn(5, 4); // x 40, y 32: the vertical arm is column 44
    fillArea(t.ctx);
    EXPECT_EQ(screen.pixel(30, 50), 3);
    EXPECT_EQ(screen.pixel(43, 33), 3);
    EXPECT_EQ(screen.pixel(60, 50), 0) << "the fill went through the wall";
    EXPECT_EQ(screen.pixel(99, 79), 0);
    EXPECT_EQ(screen.pixel(10, 10), 0) << "outside the border";
}

TEST_F(BitmapTest, ShadesFollowTheScreenNotTheSeed) {
    struct Case {
        const char* name;
        Step tool;
        std::vector<std::string> picture; // pixels (20..27, 20..23)
    };
    const Case cases[] = {
        {"fine", shadeFine, {"3.3.3.3.", ".3.3.3.3", "3.3.3.3.", ".3.3.3.3"}},
        {"coarse", shadeCoarse, {"33..33..", "33..33..", "..33..33", "..33..33"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BitmapScene fresh;
        drawBox(fresh.screen, 17, 17, 100, 80, 3);
        fresh.boxOn(7, 5); // seed (56, 40): not on the tile's phase of the picture's corner
        EXPECT_EQ(k.tool(fresh.t.ctx).step, bitmapModeRedisplay);
        EXPECT_EQ(pixelGrid(fresh.screen, 20, 20, 8, 4), k.picture);
    }
}

TEST_F(BitmapTest, RestorePutsBackTheSavedWindowAndNothingBeforeTheFirstSave) {
    paint(3, 3, 'A');
    boxOn(20, 10);
    const Screen before = screen;
    keys.press(ctrlKey('O'), shift::ctrl);
    t.run(bitmapModeKeyWait);
    EXPECT_EQ(screen.pixels, before.pixels) << "nothing saved yet: the key only redraws the box";

    paint(36, 22, 'B');
    paint(37, 23, 'C');
    getImage(screen, 8, 8, 295, 183, s.bitmap.oopsImage); // as Esc saves it
    drawWindow(t.ctx);
    oopsRestore(t.ctx);
    EXPECT_TRUE(shows(3, 3, 'A'));
    EXPECT_TRUE(shows(36, 22, 'B'));
    EXPECT_TRUE(shows(37, 23, 32)) << "column 37 and row 23 are not saved";
}

// Ctrl-O restores first; the key then gives the cell under the box back with OR, so that cell
// shows the saved picture and its own pixels together.
TEST_F(BitmapTest, RestoreThroughTheKeyWaitOrsTheCellUnderTheBox) {
    setPixel(screen, 41, 41, 1);
    getImage(screen, 8, 8, 295, 183, s.bitmap.oopsImage);
    drawWindow(t.ctx);
    setPixel(screen, 42, 42, 2);
    boxOn(5, 5);
    keys.press(ctrlKey('O'), shift::ctrl);
    t.run(bitmapModeKeyWait);
    EXPECT_EQ(screen.pixel(41, 41), 1) << "restored";
    EXPECT_EQ(screen.pixel(42, 42), 2) << "the cell's own pixel, given back";
    EXPECT_EQ(screen.pixel(44, 41), 3) << "the cross-hair drawn again";
}

} // namespace
} // namespace varnok::test
