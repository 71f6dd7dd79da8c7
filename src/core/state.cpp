/*
 * Maps window, cursor and mark positions to cells of the current drawing, and the palette position
 * to its glyph.
 */
#include "core/state.hpp"

namespace varnok {

bool markInPlace(const EditorState& state) {
    // Only the glyph is compared, so a 129 that came there another way counts too.
    return state.drawingStore.cell(state.mark.drawingRow(), state.mark.drawingColumn(),
                                   state.currentDrawing) == markGlyph;
}

Int selectedGlyph(const EditorState& state) {
    // Group 1, row 2 gives 128 + 84 + 8 = 220; 84 is 21 rows of 4 glyphs.
    return add16(128, add16(mul16(84, state.paletteGroup), mul16(4, state.paletteRow)));
}

Int windowCell(const EditorState& state, long long column, long long row) {
    return state.drawingStore.cell(state.windowTop + row, state.windowLeft + column,
                                   state.currentDrawing);
}

void setWindowCell(EditorState& state, long long column, long long row, Int glyph) {
    state.drawingStore.set(state.windowTop + row, state.windowLeft + column, state.currentDrawing,
                           glyph);
}

Int cursorCell(const EditorState& state) {
    return windowCell(state, state.cursorColumn, state.cursorRow);
}

void setCursorCell(EditorState& state, Int glyph) {
    setWindowCell(state, state.cursorColumn, state.cursorRow, glyph);
}

} // namespace varnok
