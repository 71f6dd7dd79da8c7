#include "editor/edit_loop.hpp"

#include "bitmap/bitmap_mode.hpp"
#include "editor/area_operations.hpp"
#include "editor/cell_keys.hpp"
#include "editor/editor_screen.hpp"
#include "editor/function_keys.hpp"
#include "editor/key_table.hpp"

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

bool isFunctionKey(const std::string& key) {
    if (key.size() != 2) {
        return false;
    }
    const auto code = static_cast<unsigned char>(key[1]);
    return code >= scan::f1 && code <= scan::f10;
}

bool isTypedCharacter(const std::string& key) {
    if (key.size() != 1) {
        return false;
    }
    const auto code = static_cast<unsigned char>(key[0]);
    return code >= 33 && code <= 127;
}

// Ctrl-E and Ctrl-M while Ctrl is held; any other key goes on to the typing and the key table.
bool ctrlModeKey(Context& ctx, Next& next) {
    const std::string& key = ctx.state.keyText;
    if (key == std::string(1, key::ctrlE)) {
        next = Next{eraseGlyphDefinition};
        return true;
    }
    if (key == std::string(1, key::enter)) {
        setCornerMark(ctx);
        next = Next{topOfEditLoop};
        return true;
    }
    return false;
}

// Steps 8 to 12 of a pass: the key read, with the screen already restored.
Next actOnKey(Context& ctx) {
    EditorState& s = ctx.state;
    if (s.keyText == " ") {
        eraseCursorCell(ctx);
        return Next{topOfEditLoop};
    }
    const std::uint8_t shifts = ctx.keyboard.shiftState();
    if ((shifts & shift::rightShift) != 0) {
        return keypadCopy(ctx);
    }
    Next next{topOfEditLoop};
    if ((shifts & shift::ctrl) != 0 && ctrlModeKey(ctx, next)) {
        return next;
    }
    if (isTypedCharacter(s.keyText)) {
        typeCharacter(ctx, static_cast<unsigned char>(s.keyText[0]));
        return Next{topOfEditLoop};
    }
    return keyTableAction(ctx);
}
} // namespace

Next editLoop(Context& ctx) {
    EditorState& s = ctx.state;
    restoreSavedCursor(s);
    ctx.host.editorStarted();
    return Next{topOfEditLoop};
}

Next topOfEditLoop(Context& ctx) {
    EditorState& s = ctx.state;
    drawCursorMarkers(ctx);
    // The poll says which phase the last pass drew, so a window can tell when the cursor shows.
    s.keyText = ctx.keyboard.readKey(s.blinkPhase == 1 ? Poll::blink : Poll::blinkOff);
    blink(ctx);
    if (s.keyText.empty()) {
        return Next{topOfEditLoop};
    }
    if (isFunctionKey(s.keyText)) {
        return Next{functionKeyDispatch};
    }
    restoreCursorArea(ctx);
    return actOnKey(ctx);
}

} // namespace varnok
