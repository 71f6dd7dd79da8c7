/*
 * Restores what area tools would otherwise spoil or leave behind on the screen.
 */
#include "bitmap/tool_helpers.hpp"

#include "bitmap/pixel_cursor.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

void liftPixelCursor(Context& ctx) {
    const BitmapModeState& b = ctx.state.bitmap;
    // Erasing comes first, since it also clears cell pixels under the arms, which the stored image
    // then puts back.
    erasePixelCursor(ctx);
    putImage(ctx.screen, b.pixelCursorX, b.pixelCursorY, ctx.state.bitmap.cursorCellImage,
             PutAction::orPixels);
}

void useUpMark(Context& ctx) {
    EditorState& s = ctx.state;
    s.drawingStore.set(s.mark.drawingRow(), s.mark.drawingColumn(), s.currentDrawing, 32);
    drawCell(ctx, s.mark.column, s.mark.row, 32);
}

} // namespace varnok
