#include "bitmap/bitmap_mode.hpp"

#include <span>

#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_steps.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "bitmap/shape_modes.hpp"
#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
// Esc keeps window columns 1 to 36 and rows 1 to 22 for Ctrl-O.
constexpr int oopsRight = 295;
constexpr int oopsBottom = 183;

// The end of every key: the cell under the box captured again, then Esc leaves the mode and
// any other key shows the cross-hair.
Next finishKey(Context& ctx, const Key& key) {
    captureCursorCell(ctx);
    if (key.is(key::escape)) {
        drawModeLabel(ctx, "10ex");
        pixelCursorToCell(ctx);
        getImage(ctx.screen, windowFirstPixel, windowFirstPixel, oopsRight, oopsBottom,
                 ctx.state.bitmap.oopsImage);
        return Next{topOfEditLoop};
    }
    drawPixelCursor(ctx);
    pixelCursorToCell(ctx);
    return Next{bitmapModeKeyWait};
}

// The glyph the cell held is lost: the mark is not kept for a later return as in the editor.
void markCornerCell(Context& ctx) {
    EditorState& s = ctx.state;
    s.mark =
        CornerMark{s.cursorColumn, s.cursorRow, s.windowLeft, s.windowTop, s.mark.replacedGlyph};
    setCursorCell(s, markGlyph);
    drawCell(ctx, s.cursorColumn, s.cursorRow, markGlyph);
}

enum class Needs { nothing, mark };

struct ToolKey {
    KeyCode code;
    Needs needs;
    Step action;
    bool erasesCursor = false; // the tool starts without the cross-hair
};

// Tried in order after Ctrl-M; the first that matches hands over to its tool. Keys without an
// entry take the cross-hair off, give the cell back its pixels and go on below.
// clang-format off
constexpr ToolKey toolKeys[] = {
    {key::ctrlT,       Needs::mark,    turnObject},
    {key::ctrlI,       Needs::nothing, installObject}, // also Tab
    {key::ctrlL,       Needs::nothing, lineMode, true},
    {key::ctrlR,       Needs::nothing, rectangleMode},
    {key::ctrlC,       Needs::nothing, circleMode},
    {key::fineShade,   Needs::nothing, shadeFine},
    {key::coarseShade, Needs::nothing, shadeCoarse},
    {key::ctrlF,       Needs::nothing, fillArea},
};
// clang-format on

// Reached with the mark present, after the cell is given back.
constexpr ToolKey markedKeys[] = {
    {key::ctrlX, Needs::mark, enlargeArea},
    {key::ctrlZ, Needs::mark, zoomIn},
};

bool applies(const Context& ctx, const Key& key, const ToolKey& entry) {
    return key.is(entry.code) && (entry.needs == Needs::nothing || markInPlace(ctx.state));
}

const ToolKey* findTool(const Context& ctx, const Key& key, std::span<const ToolKey> table) {
    for (const ToolKey& entry : table) {
        if (applies(ctx, key, entry)) {
            return &entry;
        }
    }
    return nullptr;
}

// Erases the cross-hair and puts the captured cell back with OR.
void giveCellBack(Context& ctx) {
    const BitmapModeState& b = ctx.state.bitmap;
    erasePixelCursor(ctx);
    putImage(ctx.screen, b.pixelCursorX, b.pixelCursorY, ctx.state.bitmap.cursorCellImage,
             PutAction::orPixels);
}
} // namespace

Next bitmapModeStart(Context& ctx) {
    EditorState& s = ctx.state;
    s.bitmap.pixelCursorX = mul16(boxCellStep, s.cursorColumn);
    s.bitmap.pixelCursorY = mul16(boxCellStep, s.cursorRow);
    armFailureHandler(ctx, bitmapFailureHandler);
    return Next{bitmapModeRedisplay};
}

Next bitmapModeRedisplay(Context& ctx) {
    captureCursorCell(ctx);
    drawPixelCursor(ctx);
    drawModeLabel(ctx, "btmp");
    pixelCursorToCell(ctx);
    return Next{bitmapModeKeyWait};
}

Next bitmapModeKeyWait(Context& ctx) {
    const Key key = waitKey(ctx, InputMode::bitmap);
    ctx.history.beginStep(ctx.state.drawingStore, bitmapStepName(key)); // each key one step
    if (key.is(key::ctrlO)) {
        oopsRestore(ctx);
    }
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        markCornerCell(ctx);
        return finishKey(ctx, key);
    }
    if (const ToolKey* tool = findTool(ctx, key, toolKeys)) {
        if (tool->erasesCursor) {
            erasePixelCursor(ctx);
        }
        return Next{tool->action};
    }
    giveCellBack(ctx);
    if (const ToolKey* tool = findTool(ctx, key, markedKeys)) {
        return Next{tool->action};
    }
    moveBox(ctx, arrowDirection(key), boxCellStep, boxCellMoves);
    return finishKey(ctx, key);
}

Next bitmapFailureHandler(Context&) {
    return resumeAt(bitmapModeKeyWait);
}

} // namespace varnok
