/*
 * Checks paintRegion, which fills the area around a seed with a repeating tile and stops at colour
 * 3. Small pictures are compared with grids written out by hand. Large ones are compared with a
 * slow but simple walk that works out the region independently, after which the whole screen is
 * checked pixel by pixel.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "machine/screen.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::graphicsScreen;
using test::pixelGrid;
using Grid = std::vector<std::string>;

// A tile has one byte for each of four rows and two bits for each pixel, leftmost pixel in the
// high bits. For byte 204 (binary 11001100), x = 0 shifts by 6 and gives 3, x = 1 shifts by 4 and
// gives 0. Coordinates must not be negative, because % would then give a negative index or a wrong
// shift.
int tileAt(const Tile& tile, int x, int y) {
    return (tile[static_cast<std::size_t>(y % 4)] >> (6 - 2 * (x % 4))) & 3;
}

// The region of a seed by a plain breadth-first walk: every pixel reachable through
// horizontal and vertical steps over pixels that are not colour 3.
std::vector<bool> regionOf(const Screen& screen, int seedX, int seedY) {
    std::vector<bool> inside(320 * 200, false);
    std::deque<std::pair<int, int>> queue{{seedX, seedY}};
    // The seed is marked without a test, so callers must pass one that is on the screen and not
    // colour 3.
    inside[static_cast<std::size_t>(seedY * 320 + seedX)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto [dx, dy] : steps) {
            int nx = x + dx;
            int ny = y + dy;
            // The bounds come first so that pixel() is not asked for a point off the screen.
            if (nx < 0 || nx >= 320 || ny < 0 || ny >= 200 || screen.pixel(nx, ny) == 3) {
                continue;
            }
            auto index = static_cast<std::size_t>(ny * 320 + nx);
            if (!inside[index]) {
                // Marking on entry to the queue, not on exit, keeps a pixel from being queued
                // again by its other neighbours.
                inside[index] = true;
                queue.push_back({nx, ny});
            }
        }
    }
    return inside;
}

// Paints and checks that exactly the region took the tile and nothing else changed.
void expectRegionTiled(Screen screen, int seedX, int seedY, const Tile& tile) {
    // The region must be found before painting, since a tile can itself draw colour 3 and would
    // then look like a border to the walk. The screen comes in by value, so the caller's picture
    // stays unpainted for the next tile or seed.
    std::vector<bool> inside = regionOf(screen, seedX, seedY);
    Screen before = screen;
    paintRegion(screen, seedX, seedY, tile);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            int expected = inside[static_cast<std::size_t>(y * 320 + x)] ? tileAt(tile, x, y)
                                                                         : before.pixel(x, y);
            // ASSERT leaves this helper at the first wrong pixel; EXPECT could report up to 64000
            // of them.
            ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(Paint, SolidTileFillsExactlyTheInsideOfAnOutline) {
    Screen screen = graphicsScreen();
    drawBox(screen, 2, 1, 7, 5);
    setPixel(screen, 4, 3, 1); // other colours inside are painted over
    setPixel(screen, 5, 2, 2);
    paintRegion(screen, 4, 3, solidTile);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 10, 7),
              (Grid{"..........", "..333333..", "..333333..", "..333333..", "..333333..",
                    "..333333..", ".........."}));
    // The box is 6 pixels wide and 5 high with its border, so 30 pixels of colour 3 on the whole
    // screen means nothing leaked beyond the grid above.
    EXPECT_EQ(test::countColour(screen, 3), 30);
}

TEST(Paint, FineTilePhaseComesFromTheScreenNotTheSeed) {
    // The seeds differ in both x % 4 and y % 4, so a pattern that started at the seed would give
    // different pictures.
    for (auto [seedX, seedY] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{6, 5}}) {
        Screen screen = graphicsScreen();
        drawBox(screen, 1, 1, 8, 6);
        paintRegion(screen, seedX, seedY, fineTile);
        // Rows 2 and 3 of the screen use tile bytes 204 and 51 whatever the seed.
        EXPECT_EQ(pixelGrid(screen, 0, 0, 10, 8),
                  (Grid{"..........", ".33333333.", ".33.3.3.3.", ".3.3.3.33.", ".33.3.3.3.",
                        ".3.3.3.33.", ".33333333.", ".........."}))
            << seedX << "," << seedY;
    }
}

TEST(Paint, EachTileCoversTheRegionInItsPattern) {
    Screen screen = graphicsScreen();
    drawBox(screen, 10, 10, 100, 60);
    // The first wall leaves rows 51 to 59 open and the second rows 11 to 19, so a fill from either
    // seed must go down and up again to reach the far side. The inside of the island must stay
    // unpainted.
    drawLine(screen, 40, 10, 40, 50); // a wall with a gap at the bottom
    drawLine(screen, 70, 20, 70, 60); // and one with a gap at the top
    drawBox(screen, 20, 20, 30, 30);  // an island
    for (const Tile& tile : {solidTile, fineTile, coarseTile}) {
        expectRegionTiled(screen, 15, 15, tile);
        expectRegionTiled(screen, 90, 55, tile);
    }
}

TEST(Paint, WholeEmptyScreenTakesTheTile) {
    for (const Tile& tile : {solidTile, fineTile, coarseTile}) {
        expectRegionTiled(graphicsScreen(), 160, 100, tile);
    }
}

TEST(Paint, SpiralNeedsSpansFollowedUpAndDown) {
    Screen screen = graphicsScreen();
    // A square spiral path with corridors three pixels wide.
    int left = 50, top = 20, right = 250, bottom = 180;
    setPixel(screen, left, top);
    // The left side stops four rows short of the top, which leaves the opening to the next turn
    // in. On the first turn that is column 50, rows 21 to 23; the last line of the loop then joins
    // (50, 24) to (54, 24), where the next turn starts.
    while (right - left > 8 && bottom - top > 8) {
        drawLine(screen, left, top, right, top);
        drawLine(screen, right, top, right, bottom);
        drawLine(screen, right, bottom, left, bottom);
        drawLine(screen, left, bottom, left, top + 4);
        left += 4;
        top += 4;
        right -= 4;
        bottom -= 4;
        drawLine(screen, left - 4, top, left, top);
    }
    expectRegionTiled(screen, 160, 100, solidTile);
    expectRegionTiled(screen, 52, 100, solidTile);
    expectRegionTiled(screen, 160, 100, coarseTile);
}

TEST(Paint, SeedOfTheBorderColourOrOffTheScreenDoesNothing) {
    Screen screen = graphicsScreen();
    drawBox(screen, 1, 1, 8, 6);
    Screen before = screen;
    // This seed lies on the left side of the box; the three after it are one pixel off the left,
    // right and bottom edges.
    paintRegion(screen, 1, 3, solidTile);
    paintRegion(screen, -1, 3, solidTile);
    paintRegion(screen, 320, 3, fineTile);
    paintRegion(screen, 3, 200, fineTile);
    EXPECT_EQ(screen.pixels, before.pixels);
}

TEST(Paint, SpanThatAlreadyShowsTheTileIsNotFollowed) {
    // 85 is binary 01010101, four pixels of colour 1. Row 4 already looks painted, so the fill
    // stops there and rows 5 to 7 stay empty although they are connected. The plain walk would
    // include them, so this picture is written out by hand.
    const Tile colourOne{85, 85, 85, 85};
    Screen screen = graphicsScreen();
    drawBox(screen, 0, 0, 9, 8);
    drawLine(screen, 1, 4, 8, 4, 1); // a row that already holds the tile's colour
    paintRegion(screen, 4, 2, colourOne);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 10, 9),
              (Grid{"3333333333", "3111111113", "3111111113", "3111111113", "3111111113",
                    "3........3", "3........3", "3........3", "3333333333"}));
}

} // namespace
} // namespace varnok
