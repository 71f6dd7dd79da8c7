#pragma once
// Drawing coordinates of the cursor, and the cells of the area buffer. The
// area operations work in drawing rows and columns, so an area may be larger than the window.

#include "core/state.hpp"

namespace varnok {

inline Int cursorDrawingRow(const EditorState& s) {
    return add16(s.windowTop, s.cursorRow);
}
inline Int cursorDrawingColumn(const EditorState& s) {
    return add16(s.windowLeft, s.cursorColumn);
}

// Cell (r, c) of the area buffer, relative to the area's top-left corner.
inline Int& areaCell(EditorState& s, long long row, long long column) {
    checkIndex(row, 0, drawingRows - 1);
    checkIndex(column, 0, drawingMaxColumns - 1);
    return element(s.clipboard.areaBuffer, row + drawingRows * column);
}

} // namespace varnok
