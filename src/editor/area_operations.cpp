#include "editor/area_operations.hpp"

#include "editor/edit_loop.hpp"

namespace varnok {

// Not built yet: these keys return to the edit loop.
Next eraseArea(Context&) { return Next{topOfEditLoop}; }
Next copyArea(Context&) { return Next{topOfEditLoop}; }
Next cutArea(Context&) { return Next{topOfEditLoop}; }
Next pasteArea(Context&) { return Next{topOfEditLoop}; }
Next transferPads(Context&) { return Next{topOfEditLoop}; }
Next showOverview(Context&) { return Next{topOfEditLoop}; }

Next returnToMark(Context&) { return Next{topOfEditLoop}; }

void setCornerMark(Context& ctx) {
    EditorState& s = ctx.state;
    s.markRow = s.cursorRow;
    s.markColumn = s.cursorColumn;
    s.markWindowLeft = s.windowLeft;
    s.markWindowTop = s.windowTop;
    s.markedGlyph = cursorCell(s);
    cursorCell(s) = 129;
}

bool markInPlace(const EditorState& state) {
    return state.drawingStore.cell(state.markWindowTop + state.markRow,
                                   state.markWindowLeft + state.markColumn,
                                   state.currentDrawing) == 129;
}

} // namespace varnok
