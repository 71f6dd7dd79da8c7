// The pointer's hit tests and the drawing read one layout: every pixel a palette entry, a window
// cell or the pixel cursor is drawn on is found again by the hit test for that place.

#include "core/screen_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "bitmap/pixel_cursor.hpp"
#include "support/test_context.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

// The pixels that drawing changed on a cleared screen.
template <typename Draw> std::vector<ScreenPoint> pixelsDrawnBy(test::TestContext& t, Draw draw) {
    clearScreen(t.ctx.screen);
    draw();
    std::vector<ScreenPoint> lit;
    for (int y = 0; y < t.ctx.screen.height; ++y) {
        for (int x = 0; x < t.ctx.screen.width(); ++x) {
            if (t.ctx.screen.pixel(x, y) != 0) {
                lit.push_back({x, y});
            }
        }
    }
    return lit;
}

TEST(ScreenLayout, APaletteEntryIsFoundWhereItIsDrawn) {
    test::TestContext t;
    t.fillSyntheticGlyphs();
    for (int entry = 0; entry < paletteEntries; ++entry) {
        const auto lit = pixelsDrawnBy(
            t, [&] { drawPaletteEntry(t.ctx, entry, static_cast<Int>(paletteGlyph(0, entry))); });
        ASSERT_FALSE(lit.empty()) << entry;
        for (const ScreenPoint p : lit) {
            EXPECT_EQ(paletteEntryAt(p), entry) << p.x << "," << p.y;
            EXPECT_FALSE(inWindow(p));
        }
    }
}

TEST(ScreenLayout, AWindowCellIsFoundWhereItIsDrawn) {
    test::TestContext t;
    t.fillSyntheticGlyphs();
    const WindowCell corners[] = {
        {1, 1}, {windowColumns, 1}, {1, windowRows}, {windowColumns, windowRows}, {18, 11}};
    for (const WindowCell cell : corners) {
        const auto lit = pixelsDrawnBy(t, [&] { drawCell(t.ctx, cell.column, cell.row, 200); });
        ASSERT_FALSE(lit.empty());
        for (const ScreenPoint p : lit) {
            ASSERT_TRUE(inWindow(p)) << p.x << "," << p.y;
            EXPECT_EQ(windowCellAt(p).column, cell.column);
            EXPECT_EQ(windowCellAt(p).row, cell.row);
            EXPECT_FALSE(paletteEntryAt(p).has_value());
        }
    }
}

// A tool's box for the pixel where its cursor pixel shows is the box itself, at the bounds too.
TEST(ScreenLayout, AToolsBoxIsFoundFromItsCursorPixel) {
    test::TestContext t;
    const ScreenPoint boxes[] = {{shapeModeBounds.left, shapeModeBounds.up},
                                 {shapeModeBounds.right, shapeModeBounds.down},
                                 {100, 57}};
    for (const ScreenPoint box : boxes) {
        t.ctx.state.bitmap.pixelCursorX = static_cast<Int>(box.x);
        t.ctx.state.bitmap.pixelCursorY = static_cast<Int>(box.y);
        const auto lit = pixelsDrawnBy(t, [&] { cursorPixelOn(t.ctx); });
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(toolBoxFor(lit[0]), box) << box.x << "," << box.y;
    }
}

} // namespace
} // namespace varnok
