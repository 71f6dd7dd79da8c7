#pragma once
// Pictures of whole drawings: each cell drawn as the editor's screen draws it (view's drawCell,
// from the glyph table), 8 x 8 pixels a cell at scale 1, in the screen's colours or in black and
// white as the printer puts them on paper. The pixels keep the screen's colour numbers; only the
// palette differs.

#include <filesystem>
#include <string>

#include "core/state.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"

namespace varnok {

// Rows firstRow .. firstRow + rows - 1 and columns firstColumn .. firstColumn + columns - 1 of a
// drawing; a box may reach one cell beyond the cells in use, which show empty.
struct CellBox {
    int firstRow = 1;
    int firstColumn = 1;
    int rows = 1;
    int columns = 1;
    bool operator==(const CellBox&) const = default;
};

inline constexpr int drawingRowsInUse = 80;
inline constexpr int smallDrawingColumns = 98;
inline constexpr int largeDrawingColumns = 130;
inline constexpr int maxPictureScale = 8;

// Every cell in use of a drawing of the given number of columns.
CellBox wholeDrawingBox(int columns);
// The cells in use that hold a glyph (neither 0, 32 nor a number that names none), with one
// cell of margin on each side. An empty drawing gives the one cell at row 1, column 1.
CellBox usedCellBox(const DrawingStore& store, Int drawing, int columns);

enum class PictureColours {
    screen, // the screen's colours, as in screenshots
    paper,  // black where the printer prints a dot (colours 1 and 3), white elsewhere
};

// The cells of the box at scale x scale pixels per screen pixel, in the palette of `colours`.
// Reads the state only: the cells are drawn a tile at a time onto a screen of the picture's own,
// not the editor's. Cells outside the drawing's rows 1..80 and columns 1..columns show empty.
IndexedImage drawingPicture(const EditorState& state, Int drawing, int columns, const CellBox& box,
                            int scale, PictureColours colours);

} // namespace varnok
