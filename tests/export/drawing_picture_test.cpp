// Pictures of whole drawings: the same pixels as the editor's window, the crop box, the size of a
// whole drawing, the scale and the paper colours.

#include <gtest/gtest.h>

#include <vector>

#include "export/drawing_picture.hpp"
#include "support/test_context.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

struct DrawingPictureTest : ::testing::Test {
    test::TestContext t;
    EditorState& s = t.ctx.state;

    DrawingPictureTest() { t.fillSyntheticGlyphs(); }

    // Takes the row first, whereas drawCell takes the column first. It changes the store only, so
    // the screen shows nothing new until it is drawn.
    void place(int row, int column, Int glyph) { s.drawingStore.set(row, column, 0, glyph); }

    IndexedImage picture(int columns, const CellBox& box, int scale = 1,
                         PictureColours colours = PictureColours::screen) {
        return drawingPicture(s, 0, columns, box, scale, colours);
    }
};

TEST_F(DrawingPictureTest, ShowsTheCellsAsTheEditorWindowDoes) {
    // The window stands at the last column position, where its 37 columns are 94 to 130 and its 23
    // rows are 20 to 42.
    s.drawingColumns = 130;
    s.windowTop = 19;
    s.windowLeft = 93;
    const std::vector<Int> glyphs{'V', 'a', '7', 132, 156, 463, 5000, 8191, 0, 32, 9000, -4};
    for (int row = 1; row <= 80; ++row) {
        for (int column = 1; column <= 130; ++column) {
            // The step of 7 per row shares no factor with the 12 glyphs, so neighbours differ in
            // both directions and a picture off by one cell would be noticed. The list includes
            // numbers that show nothing, such as 9000 and -4.
            place(row, column, glyphs[static_cast<std::size_t>(row * 7 + column) % glyphs.size()]);
        }
    }
    drawEditorScreen(t.ctx);
    // The whole drawing is made in pieces; the window's cells straddle their seams.
    const IndexedImage whole = picture(130, wholeDrawingBox(130));
    int differences = 0;
    for (int y = 0; y < windowRows * 8; ++y) {
        for (int x = 0; x < windowColumns * 8; ++x) {
            // Pictures count cells from 0 and the screen has a ruler cell first. At x = 0, picture
            // pixel 744 begins drawing column 94, and screen pixel 8 begins window column 1, which
            // is also 93 + 1 = 94.
            differences += whole.at(93 * 8 + x, 19 * 8 + y) != t.ctx.screen.pixel(8 + x, 8 + y);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(DrawingPictureTest, CropsToTheCellsInUseWithAMarginOfOneCell) {
    struct Case {
        std::vector<std::array<int, 3>> cells; // row, column, glyph
        int columns;
        // First row, first column, rows, columns. Cells (5, 7) and (9, 20) span rows 5 to 9 and
        // columns 7 to 20; the margin makes that rows 4 to 10 and columns 6 to 21, so 7 by 16. The
        // margin is not clipped at the drawing's edge.
        CellBox box;
    };
    const std::vector<Case> cases{
        {{}, 130, CellBox{1, 1, 1, 1}},                                   // empty: one empty cell
        {{{5, 5, 32}, {6, 6, 0}, {7, 7, 9000}}, 98, CellBox{1, 1, 1, 1}}, // shows nothing
        {{{1, 1, 'A'}}, 130, CellBox{0, 0, 3, 3}},
        {{{1, 130, 'A'}}, 130, CellBox{0, 129, 3, 3}},
        {{{80, 1, 'A'}}, 130, CellBox{79, 0, 3, 3}},
        {{{80, 130, 'A'}}, 130, CellBox{79, 129, 3, 3}},
        {{{5, 7, 140}, {9, 20, 4096}}, 98, CellBox{4, 6, 7, 16}},
        {{{3, 3, 'A'}, {3, 120, 'B'}}, 98, CellBox{2, 2, 3, 3}}, // beyond the columns in use
    };
    for (const Case& c : cases) {
        // Cells left from the case before would widen the box.
        s.drawingStore = DrawingStore{};
        for (const auto& [row, column, glyph] : c.cells) {
            place(row, column, static_cast<Int>(glyph));
        }
        EXPECT_EQ(usedCellBox(s.drawingStore, 0, c.columns), c.box)
            << c.cells.size() << " cells, first at column "
            << (c.cells.empty() ? 0 : c.cells[0][1]);
    }
}

TEST_F(DrawingPictureTest, TheMarginBeyondTheDrawingIsEmpty) {
    // Row 0 and column 0 hold glyphs here, which no picture shows.
    place(80, 130, 'A');
    s.drawingStore.set(0, 129, 0, 'B');
    // The box covers rows 79 to 81 and columns 129 to 131, though the drawing ends at row 80 and
    // column 130.
    const IndexedImage corner = picture(130, usedCellBox(s.drawingStore, 0, 130));
    ASSERT_EQ(corner.width, 24);
    ASSERT_EQ(corner.height, 24);
    // The screen's top-left cell serves as the reference for the glyph's pixels.
    drawCell(t.ctx, 0, 0, 'A');
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool middle = x >= 8 && x < 16 && y >= 8 && y < 16;
            const int expected = middle ? t.ctx.screen.pixel(x - 8, y - 8) : 0;
            ASSERT_EQ(corner.at(x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(DrawingPictureTest, AWholeDrawingIsEveryCellInUse) {
    // Eight pixels a cell: 98 * 8 = 784, 130 * 8 = 1040, and 80 rows give 640.
    for (const auto& [columns, width] : {std::pair{98, 784}, std::pair{130, 1040}}) {
        const IndexedImage whole = picture(columns, wholeDrawingBox(columns));
        EXPECT_EQ(whole.width, width);
        EXPECT_EQ(whole.height, 640);
    }
}

TEST_F(DrawingPictureTest, ScaleRepeatsEachPixelAndPaperPrintsColoursOneAndThree) {
    place(2, 3, 'V');
    place(4, 9, 5000);
    const CellBox box = usedCellBox(s.drawingStore, 0, 98);
    const IndexedImage plain = picture(98, box);
    const IndexedImage large = picture(98, box, 3);
    ASSERT_EQ(large.width, plain.width * 3);
    ASSERT_EQ(large.height, plain.height * 3);
    int differences = 0;
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division maps large pixels 0, 1 and 2 to plain pixel 0, then 3, 4 and 5 to
            // pixel 1.
            differences += large.at(x, y) != plain.at(x / 3, y / 3);
        }
    }
    EXPECT_EQ(differences, 0);

    const IndexedImage paper = picture(98, box, 1, PictureColours::paper);
    // Paper changes the palette alone; the pixel indices stay as they are for the screen.
    EXPECT_TRUE(paper.indices == plain.indices);
    const Rgb white{0xFF, 0xFF, 0xFF}, black{0, 0, 0};
    EXPECT_EQ(paper.palette, (std::vector<Rgb>{white, black, white, black}));
    EXPECT_EQ(plain.palette, std::vector<Rgb>(screenshotPalette.begin(), screenshotPalette.end()));
}

} // namespace
} // namespace varnok
