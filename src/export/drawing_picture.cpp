/*
 * Renders a box of a drawing's cells into an indexed image by way of a scratch Screen.
 * drawingPicture walks the box in tiles of at most one screenful, draws each cell of a tile with
 * drawCell, and has copyTile enlarge the pixels into their place in the picture. usedCellBox and
 * wholeDrawingBox supply boxes for it.
 */
#include "export/drawing_picture.hpp"

#include <algorithm>
#include <memory>

#include "machine/failure.hpp"
#include "machine/screen.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {

constexpr int cellPixels = Screen::cellSize;
// The cells drawn onto the screen at a time, then copied into the picture.
constexpr int tileColumns = Screen::graphicsWidth / cellPixels;
constexpr int tileRows = Screen::height / cellPixels;

constexpr Rgb paperWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb inkBlack{0x00, 0x00, 0x00};

bool insideDrawing(int row, int column, int columns) {
    return row >= 1 && row <= drawingRowsInUse && column >= 1 && column <= columns;
}

// The bounds are checked before the store is read, because a box from usedCellBox can start at row
// 0 or end at row 81. Glyph 0 stands in for such cells.
Int glyphAt(const DrawingStore& store, Int drawing, int columns, int row, int column) {
    return insideDrawing(row, column, columns) ? store.cell(row, column, drawing) : Int{0};
}

std::vector<Rgb> paletteOf(PictureColours colours) {
    if (colours == PictureColours::paper) {
        return {paperWhite, inkBlack, paperWhite, inkBlack};
    }
    return {screenshotPalette.begin(), screenshotPalette.end()};
}

// Copies the screen pixels of a tile of cells into the picture, each one scale x scale.
void copyTile(const Screen& screen, int tileCellRows, int tileCellColumns, int pictureX,
              int pictureY, int scale, IndexedImage& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < tileCellRows * cellPixels; ++y) {
        // The first picture line of this screen row. At scale 3, screen row 2 starts 6 lines below
        // pictureY, and its pixel x = 2 fills columns 6 to 8 counted from pictureX.
        auto* row = &picture.indices[static_cast<std::size_t>(pictureY + y * scale) * width];
        for (int x = 0; x < tileCellColumns * cellPixels; ++x) {
            std::fill_n(row + pictureX + x * scale, scale, screen.pixel(x, y));
        }
        // The other scale - 1 lines of the block repeat the one just filled; at scale 1 there are
        // none.
        for (int copy = 1; copy < scale; ++copy) {
            std::copy_n(row + pictureX, tileCellColumns * cellPixels * scale,
                        row + static_cast<std::size_t>(copy) * width + pictureX);
        }
    }
}

} // namespace

CellBox wholeDrawingBox(int columns) {
    return CellBox{1, 1, drawingRowsInUse, columns};
}

CellBox usedCellBox(const DrawingStore& store, Int drawing, int columns) {
    // The bounds start inside out, so the first cell with a glyph sets all four. Rows count from
    // 1, so bottom stays 0 just when no glyph is found.
    int top = drawingRowsInUse + 1, bottom = 0, left = columns + 1, right = 0;
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1; row <= drawingRowsInUse; ++row) {
            if (!showsEmpty(store.cell(row, column, drawing))) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    if (bottom == 0) {
        return CellBox{};
    }
    // The margin adds 2 to the count bottom - top + 1. Glyphs in rows 5 to 7 of column 10 give
    // first row 4, first column 9, 5 rows and 3 columns.
    return CellBox{top - 1, left - 1, bottom - top + 3, right - left + 3};
}

IndexedImage drawingPicture(const EditorState& state, Int drawing, int columns, const CellBox& box,
                            int scale, PictureColours colours) {
    IndexedImage picture;
    picture.width = box.columns * cellPixels * scale;
    picture.height = box.rows * cellPixels * scale;
    picture.palette = paletteOf(colours);
    picture.indices.resize(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    // One screen serves all the tiles without being cleared: each tile redraws the cells that
    // copyTile then takes, so leftovers beside a smaller tile are not copied.
    auto screen = std::make_unique<Screen>();
    for (int tileTop = 0; tileTop < box.rows; tileTop += tileRows) {
        for (int tileLeft = 0; tileLeft < box.columns; tileLeft += tileColumns) {
            // The last tile of a row or column may be partial: 130 columns split into 40, 40, 40
            // and 10, and 80 rows into 25, 25, 25 and 5.
            const int rows = std::min(tileRows, box.rows - tileTop);
            const int cells = std::min(tileColumns, box.columns - tileLeft);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cells; ++c) {
                    drawCell(*screen, state, c, r,
                             glyphAt(state.drawingStore, drawing, columns,
                                     box.firstRow + tileTop + r, box.firstColumn + tileLeft + c));
                }
            }
            copyTile(*screen, rows, cells, tileLeft * cellPixels * scale,
                     tileTop * cellPixels * scale, scale, picture);
        }
    }
    return picture;
}

} // namespace varnok
