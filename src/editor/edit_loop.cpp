#include "editor/edit_loop.hpp"

#include "editor/function_keys.hpp"
#include "editor/key_table.hpp"
#include "editor/undo_redo.hpp"
#include "storage/session_recovery.hpp"
#include "view/editor_screen.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
constexpr Int cursorGlyph = 130;
constexpr Int columnMarkerGlyph = 9;
constexpr Int rowMarkerGlyph = 10;

void drawCursorMarkers(Context& ctx) {
    const EditorState& s = ctx.state;
    drawCell(ctx, s.cursorColumn, 1, columnMarkerGlyph);
    drawCell(ctx, 1, s.cursorRow, rowMarkerGlyph);
}

// The phase changes once per pass; there is no timer.
void blink(Context& ctx) {
    EditorState& s = ctx.state;
    s.blinkPhase = s.blinkPhase == 1 ? Int{0} : Int{1};
    if (s.blinkPhase == 1) {
        drawPaletteEntry(ctx, s.paletteRow, cursorGlyph);
        drawCell(ctx, s.cursorColumn, s.cursorRow, cursorGlyph);
        return;
    }
    drawPaletteEntry(ctx, s.paletteRow, selectedGlyph(s));
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow);
}

// Takes the blink and the markers off the screen again.
void restoreCursorArea(Context& ctx) {
    const EditorState& s = ctx.state;
    drawPaletteEntry(ctx, s.paletteRow, selectedGlyph(s));
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow);
    drawWindowCell(ctx, s.cursorColumn, 1);
    drawWindowCell(ctx, 1, s.cursorRow);
}

// A function key leaves the cursor area as it is (editor/key_table.hpp).
bool isFunctionKey(const Key& key) {
    const EditorCommand* command = editorCommandFor(key);
    return command != nullptr && command->match == KeyMatch::functionKey;
}
} // namespace

Next drawEditorScreen(Context& ctx) {
    EditorState& s = ctx.state;
    drawColumnRuler(ctx);
    drawPalette(ctx);
    s.menuText = "2dr 3ld 4lf 5dn 6up 7rt 8pt 9sv 10ex";
    s.glyphText = currentDrawingName(s) + " " + s.menuText;
    drawStatusLineText(ctx);
    s.paletteRow = 0;
    drawRowRulerAndWindow(ctx);
    return Next{editLoop};
}

Next editLoop(Context& ctx) {
    EditorState& s = ctx.state;
    restoreSavedCursor(s);
    ctx.host.editorStarted();
    noteSessionStart(ctx);
    return Next{topOfEditLoop};
}

Next topOfEditLoop(Context& ctx) {
    EditorState& s = ctx.state;
    // Whatever the last key and the operation it started changed is one step of the history.
    ctx.history.endStep(s.drawingStore);
    drawCursorMarkers(ctx);
    // The poll says which phase the last pass drew, so a window can tell when the cursor shows.
    // The recovery file, the title and the rest are the wait's duties (core/wait_duties.hpp).
    const Key key =
        readKeyIn(ctx, InputMode::editor, s.blinkPhase == 1 ? Poll::blink : Poll::blinkOff);
    s.keyText = key;
    blink(ctx);
    if (key.none()) {
        return Next{topOfEditLoop};
    }
    ctx.history.beginStep(s.drawingStore, editStepName(key));
    if (isFunctionKey(key)) {
        return Next{functionKeyDispatch};
    }
    restoreCursorArea(ctx);
    return keyTableAction(ctx); // the key's row of the table
}

} // namespace varnok
