#include "bitmap/bitmap_mode.hpp"

#include <algorithm>

#include "bitmap/area_tools.hpp"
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

// Erases the cross-hair and puts the captured cell back with OR.
void giveCellBack(Context& ctx) {
    const BitmapModeState& b = ctx.state.bitmap;
    erasePixelCursor(ctx);
    putImage(ctx.screen, b.pixelCursorX, b.pixelCursorY, ctx.state.bitmap.cursorCellImage,
             PutAction::orPixels);
}

// A key without a row, and the end of the rows that stay in the main state: the cell given back,
// an arrow's move, then Esc leaves and any other key shows the cross-hair again.
Next otherKey(Context& ctx, const Key& key) {
    giveCellBack(ctx);
    moveBox(ctx, arrowDirection(key), boxCellStep, boxCellMoves);
    return finishKey(ctx, key);
}

Next actOn(Context& ctx, const Key& key, const BitmapCommand& command) {
    if (command.needsMark && !markInPlace(ctx.state)) {
        return otherKey(ctx, key);
    }
    switch (command.act) {
    case BitmapAct::oops:
        oopsRestore(ctx);
        return otherKey(ctx, key);
    case BitmapAct::mark:
        markCornerCell(ctx);
        return finishKey(ctx, key);
    case BitmapAct::bareTool:
        erasePixelCursor(ctx);
        return Next{command.tool};
    case BitmapAct::tool:
        return Next{command.tool};
    case BitmapAct::markedTool:
        giveCellBack(ctx);
        return Next{command.tool};
    case BitmapAct::move:
    case BitmapAct::leave:
        break;
    }
    return otherKey(ctx, key);
}

// In the panel's order; no two rows share a key.
// clang-format off
constexpr BitmapCommand commands[] = {
    {key::up,          false, BitmapAct::move,       false, nullptr,       "arrows", "arrows  move the box",        nullptr},
    {key::down,        false, BitmapAct::move,       false, nullptr,       "arrows", "arrows  move the box",        nullptr},
    {key::left,        false, BitmapAct::move,       false, nullptr,       "arrows", "arrows  move the box",        nullptr},
    {key::right,       false, BitmapAct::move,       false, nullptr,       "arrows", "arrows  move the box",        nullptr},
    {key::ctrlL,       false, BitmapAct::bareTool,   false, lineMode,      "Ctrl-L", "Ctrl-L line  Ctrl-C circle",  nullptr},
    {key::ctrlC,       false, BitmapAct::tool,       false, circleMode,    "Ctrl-C", "Ctrl-L line  Ctrl-C circle",  nullptr},
    {key::ctrlR,       false, BitmapAct::tool,       false, rectangleMode, "Ctrl-R", "Ctrl-R  rectangle",           nullptr},
    {key::ctrlM,       true,  BitmapAct::mark,       false, nullptr,       "Ctrl-M", "Ctrl-M  mark a corner",       "mark"},
    {key::ctrlI,       false, BitmapAct::tool,       false, installObject, "Ctrl-I", "Ctrl-I Tab  install glyphs",  "install"}, // Tab is Ctrl-I
    {key::ctrlF,       false, BitmapAct::tool,       false, fillArea,      "Ctrl-F", "Ctrl-F fill  f F shade",      nullptr},
    {key::fineShade,   false, BitmapAct::tool,       false, shadeFine,     "f",      "Ctrl-F fill  f F shade",      nullptr},
    {key::coarseShade, false, BitmapAct::tool,       false, shadeCoarse,   "F",      "Ctrl-F fill  f F shade",      nullptr},
    {key::ctrlT,       false, BitmapAct::tool,       true,  turnObject,    "Ctrl-T", "Ctrl-T turn  Ctrl-X enlarge", "turn"},
    {key::ctrlX,       false, BitmapAct::markedTool, true,  enlargeArea,   "Ctrl-X", "Ctrl-T turn  Ctrl-X enlarge", "enlarge"},
    {key::ctrlZ,       false, BitmapAct::markedTool, true,  zoomIn,        "Ctrl-Z", "Ctrl-Z zoom  Ctrl-O undo",    "zoom"},
    {key::ctrlO,       false, BitmapAct::oops,       false, nullptr,       "Ctrl-O", "Ctrl-Z zoom  Ctrl-O undo",    nullptr},
    {key::escape,      false, BitmapAct::leave,      false, nullptr,       "Esc",    "Esc     back to the editor",  nullptr},
};
// clang-format on

// The pointer (bitmap/bitmap_pointer.cpp) as the panel tells it.
constexpr const char* pointerLine = "mouse: click moves the box";

bool matches(const BitmapCommand& command, const Key& key) {
    return key.is(command.code) && (!command.ctrlHeld || key.isCtrlHeld());
}
} // namespace

std::span<const BitmapCommand> bitmapCommands() {
    return commands;
}

const BitmapCommand* bitmapCommandFor(const Key& key) {
    for (const BitmapCommand& command : commands) {
        if (matches(command, key)) {
            return &command;
        }
    }
    return nullptr;
}

const char* bitmapStepName(const Key& key) {
    const BitmapCommand* command = bitmapCommandFor(key);
    return command != nullptr && command->undoName != nullptr ? command->undoName : "pixel editor";
}

std::vector<ModeKeyLine> bitmapKeyLines(InputMode mode) {
    if (mode != InputMode::bitmap) {
        return toolKeyLines(mode);
    }
    std::vector<ModeKeyLine> lines;
    for (const BitmapCommand& command : commands) {
        addChoice(lines, command.line, keyChoice(command.keys, command.code, command.ctrlHeld));
    }
    addLine(lines, pointerLine);
    return lines;
}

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
    const BitmapCommand* command = bitmapCommandFor(key);
    return command != nullptr ? actOn(ctx, key, *command) : otherKey(ctx, key);
}

Next bitmapFailureHandler(Context&) {
    return resumeAt(bitmapModeKeyWait);
}

} // namespace varnok
