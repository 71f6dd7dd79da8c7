/*
 * Turns the editor's state, the input mode and the host's inputs into the plain data of the side
 * panel. panelModel gathers the parts: the palette's symbols, the readout, the question and the
 * unsaved drawings. The readout takes its pointer part from pointerReadout, which can also be
 * called alone, and adds the cursor's cell and the selected glyph. revise then compares a new
 * model with the one before it and numbers it, so that later comparisons need only the numbers.
 * The editor's context is read here, never changed.
 */
#include "engine/panel_model.hpp"

#include <algorithm>
#include <utility>

#include "core/mode_keys.hpp"
#include "core/palette_names.hpp"
#include "engine/panel_question.hpp"

namespace varnok::app {

namespace {

struct ModeName {
    InputMode mode;
    const char* name;
};

// modeName searches this table in order. A mode without a row is shown as "a dialogue", so a new
// mode needs a row to get a name of its own.
constexpr ModeName modeNames[] = {
    {InputMode::editor, "drawing editor"},
    {InputMode::bitmap, "bit-mapped mode"},
    {InputMode::lineTool, "bit-mapped mode: line tool"},
    {InputMode::circleTool, "bit-mapped mode: circle tool"},
    {InputMode::rectangleTool, "bit-mapped mode: rectangle tool"},
    {InputMode::zoom, "bit-mapped mode: zoom"},
    {InputMode::working, "working"},
    {InputMode::help, "help"},
    {InputMode::overview, "overview"},
    {InputMode::startUp, "start-up questions"},
    {InputMode::dialogue, "a dialogue"},
    {InputMode::recoveryOffer, sessionOfferMode},
    {InputMode::driveQuestion, "start-up: the data drive"},
    {InputMode::printerQuestion, "start-up: the printer"},
    {InputMode::printerCodes, "start-up: the printer's codes"},
    {InputMode::sizeQuestion, "start-up: the drawing size"},
    {InputMode::setQuestion, "start-up: the glyph set"},
    {InputMode::loadName, "load a drawing"},
    {InputMode::saveName, "save the drawing"},
    {InputMode::setMenu, "drawing sets"},
    {InputMode::fourNames, "drawing sets: four names"},
    {InputMode::exitQuestion, "end the program"},
    {InputMode::saveGlyphsQuestion, "end: save your glyphs"},
    {InputMode::printMode, "print: fast or corrected"},
    {InputMode::printStrikes, "print: strikes"},
    {InputMode::printOutput, "print: positive or negative"},
    {InputMode::eraseQuestion, "erase the glyph"},
    {InputMode::padTarget, "carry the pads"},
};

// Only the first character counts; with an empty letter the names of set 'E' are used, and index 0
// is not read.
char setLetter(const EditorState& state) {
    return state.glyphSetLetter.empty() ? 'E' : state.glyphSetLetter[0];
}

std::vector<PanelSymbol> paletteSymbols(const EditorState& state) {
    const char set = setLetter(state);
    // Clamped because the group goes into the glyph number: a stored 5 shows group 3, not glyphs
    // past the palette.
    const int group = std::clamp<int>(state.paletteGroup, 0, 3);
    std::vector<PanelSymbol> symbols;
    for (int entry = 0; entry < paletteEntries; ++entry) {
        PanelSymbol symbol;
        symbol.glyph = paletteGlyph(group, entry);
        symbol.name = std::string(shippedPaletteName(set, symbol.glyph));
        symbol.rows = state.glyphTable.rowsOf(symbol.glyph);
        symbol.pixels = state.glyphTable.pixelsOf(symbol.glyph);
        // A paletteRow outside the entries selects no symbol at all.
        symbol.selected = entry == state.paletteRow;
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}
// Palette symbols come in four turns; the first is named. The first entry of the first group
// is no symbol's turns (the mark, the ground follow the junction), so only it stands alone.
std::string symbolName(const EditorState& state, int glyph) {
    const std::string_view exact = shippedPaletteName(setLetter(state), glyph);
    if (!exact.empty() || glyph <= paletteGlyph(0, 0) + 3) {
        return std::string(exact);
    }
    // Steps back to the first of the four turns: for glyph 142, (142 - 128) % 4 is 2, so the name
    // is looked up under 140.
    return std::string(shippedPaletteName(setLetter(state), glyph - (glyph - 128) % 4));
}

// Takes window coordinates from 0 and adds the window's origin for the drawing's: column 0 becomes
// windowLeft itself. windowCell still needs the window's own numbers, not the sums.
PanelCell cellOf(const EditorState& state, int column, int row) {
    PanelCell cell;
    cell.column = state.windowLeft + column;
    cell.row = state.windowTop + row;
    cell.glyph = windowCell(state, column, row);
    cell.name = namesGlyph(cell.glyph) ? symbolName(state, cell.glyph) : std::string();
    return cell;
}

// Zoom is left out although its name says bit-mapped mode, so in zoom the readout has no pointer
// cell, cursor cell or outline.
bool showsDrawing(InputMode mode) {
    switch (mode) {
    case InputMode::editor:
    case InputMode::bitmap:
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
        return true;
    default:
        return false;
    }
}

// The two cells may come in either order. With cells of 8 pixels, columns 5 and 2 give left 16 and
// right 47, the last pixel of column 5, since corners are inclusive.
ScreenRect cellRect(WindowCell from, WindowCell to) {
    return {std::min(from.column, to.column) * cellSize, std::min(from.row, to.row) * cellSize,
            (std::max(from.column, to.column) + 1) * cellSize - 1,
            (std::max(from.row, to.row) + 1) * cellSize - 1};
}

// The rectangle a left drag marks on release: none while it would be a click.
std::optional<ScreenRect> dragRect(InputMode mode, const PanelInputs& inputs) {
    // Only the drag's start has to lie in the window; the pointer may have left it since.
    if (mode != InputMode::editor || !inputs.dragFrom || !inputs.pointer ||
        !inWindow(*inputs.dragFrom)) {
        return std::nullopt;
    }
    const WindowCell from = windowCellAt(*inputs.dragFrom);
    const WindowCell to = windowCellAt(*inputs.pointer);
    if (from.column == to.column && from.row == to.row) {
        return std::nullopt;
    }
    return cellRect(from, to);
}

PanelReadout readoutOf(const Context& ctx, InputMode mode, bool started,
                       const PanelInputs& inputs) {
    const EditorState& state = ctx.state;
    PanelReadout readout;
    // Before the edit loop has run, the state's cursor and palette mean nothing, so the readout
    // keeps its defaults.
    if (!started) {
        return readout;
    }
    const PointerReadout pointer = pointerReadout(ctx, mode, started, inputs);
    readout.pointerCell = pointer.cell;
    readout.glyphPixel = pointer.glyphPixel;
    readout.hoverOutline = pointer.hoverOutline;
    readout.dragOutline = pointer.dragOutline;
    if (showsDrawing(mode)) {
        readout.cursorCell = cellOf(state, state.cursorColumn, state.cursorRow);
    }
    readout.selectedGlyph = selectedGlyph(state);
    readout.selectedName = symbolName(state, readout.selectedGlyph);
    readout.turn = std::clamp<int>(state.glyphVariant, 0, 3);
    readout.turns = mode == InputMode::editor;
    // True in the bit-mapped mode and its three tools, whether or not glyphPixel has a value now.
    readout.tellsPixel = showsDrawing(mode) && mode != InputMode::editor;
    return readout;
}

// The drawings whose changes no file holds: "drawing 2 ABC", "drawing 3 (no name)".
std::vector<std::string> unsavedDrawings(const Context& ctx) {
    std::vector<std::string> named;
    // d counts from 0 for the store and the names, the text from 1: index 1 is told as "drawing
    // 2".
    for (int d = 0; d < drawingCount; ++d) {
        if (ctx.unsaved.marked(ctx.state.drawingStore, d)) {
            const std::string& name = ctx.state.drawingNames[static_cast<std::size_t>(d)];
            named.push_back("drawing " + std::to_string(d + 1) + " " +
                            (isGivenName(name) ? name : std::string("(no name)")));
        }
    }
    return named;
}

// The mode's keys, then the host's; the offer of the last session is answered by its own keys
// only.
std::vector<PanelKey> keysOf(InputMode mode, const PanelInputs& inputs) {
    std::vector<PanelKey> keys = modeKeyLines(mode);
    if (mode != InputMode::recoveryOffer) {
        for (const std::string& line : inputs.hostKeys) {
            keys.push_back({line, {}});
        }
    }
    return keys;
}

// All that sameOutsideReadout compares but the key list, the longest part, which a caller may
// know to be the same.
bool sameOutsideButKeys(const PanelModel& a, const PanelModel& b) {
    // A new field shown outside the readout's lines must be compared here too; otherwise revise
    // keeps the old outside number when only that field changes, and hosts miss the change. Of the
    // readout only turn and turns belong here.
    return a.drawingNumber == b.drawingNumber && a.drawingName == b.drawingName &&
           a.unsaved == b.unsaved && a.mode == b.mode && a.started == b.started &&
           a.paletteGroup == b.paletteGroup && a.readout.turn == b.readout.turn &&
           a.readout.turns == b.readout.turns && a.offer == b.offer && a.ending == b.ending &&
           a.notices == b.notices && a.unsavedDrawings == b.unsavedDrawings &&
           a.question == b.question && a.symbols == b.symbols;
}

} // namespace

PointerReadout pointerReadout(const Context& ctx, InputMode mode, bool started,
                              const PanelInputs& inputs) {
    PointerReadout readout;
    if (!started || !showsDrawing(mode)) {
        return readout;
    }
    // Set before the pointer is checked, so a drag that leaves the window keeps its rectangle
    // while the cell and hover outline go away.
    readout.dragOutline = dragRect(mode, inputs);
    if (!inputs.pointer || !inWindow(*inputs.pointer)) {
        return readout;
    }
    const ScreenPoint at = *inputs.pointer;
    const WindowCell cell = windowCellAt(at);
    readout.cell = cellOf(ctx.state, cell.column, cell.row);
    readout.hoverOutline = cellRect(cell, cell);
    if (mode != InputMode::editor) {
        // The remainder is the place within the cell: with cells of 8 pixels, x = 21 lies in
        // column 2 at pixel 5.
        readout.glyphPixel = ScreenPoint{at.x % cellSize, at.y % cellSize};
    }
    return readout;
}

// Equal texts are not merged, so a repeated failure takes a place each time and pushes out the
// oldest notice.
void NoticeLog::add(const std::string& text) {
    if (text.empty()) {
        return;
    }
    notices_.push_front(text);
    while (notices_.size() > kept) {
        notices_.pop_back();
    }
}

std::string modeName(InputMode mode) {
    for (const ModeName& entry : modeNames) {
        if (entry.mode == mode) {
            return entry.name;
        }
    }
    return "a dialogue";
}

std::vector<PanelKey> modeKeys(InputMode mode) {
    return modeKeyLines(mode);
}

bool sameOutsideReadout(const PanelModel& a, const PanelModel& b) {
    return sameOutsideButKeys(a, b) && a.keys == b.keys;
}

// With `made` at 7, a change outside the readout gives outside 8 and revision 9; a change in the
// readout alone keeps outside and gives revision 8. Counting before use means that a counter
// started at 0 first gives 1, which leaves 0 to mean "no panel yet". The `value` members are used
// directly because PanelRevision's == is true for any two.
void revise(PanelModel& now, const PanelModel& last, bool keysSame, std::uint64_t& made) {
    // A last panel with revision 0 was never numbered, so nothing is carried over from it. The
    // keys come last because they are the longest comparison, and keysSame skips it.
    const bool outside = last.revision.value != 0 && sameOutsideButKeys(now, last) &&
                         (keysSame || now.keys == last.keys);
    now.outside.value = outside ? last.outside.value : ++made;
    now.revision.value = outside && now.readout == last.readout ? last.revision.value : ++made;
}

PanelModel panelModel(const Context& ctx, InputMode mode, bool started, const NoticeLog& notices,
                      const PanelInputs& inputs) {
    return panelModel(keysOf(mode, inputs), ctx, mode, started, notices, inputs);
}

// The list is moved into the model, so the caller must not count on its contents afterwards.
// Nothing here checks that it belongs to `mode`.
PanelModel panelModel(std::vector<PanelKey>&& keys, const Context& ctx, InputMode mode,
                      bool started, const NoticeLog& notices, const PanelInputs& inputs) {
    const EditorState& state = ctx.state;
    PanelModel model;
    model.started = started;
    // Clamped before 1 is added, so that the number less 1 is a valid index for the name and the
    // unsaved mark below.
    model.drawingNumber = std::clamp<int>(state.currentDrawing, 0, drawingCount - 1) + 1;
    const std::string& name = state.drawingNames[static_cast<std::size_t>(model.drawingNumber - 1)];
    model.drawingName = isGivenName(name) ? name : std::string();
    model.unsaved = ctx.unsaved.marked(state.drawingStore, model.drawingNumber - 1);
    model.mode = modeName(mode);
    model.keys = std::move(keys);
    if (mode == InputMode::recoveryOffer) {
        model.offer = sessionOffer;
    }
    // Until the start the symbols stay empty, which front ends can take as no palette to show.
    if (started) {
        model.paletteGroup = std::clamp<int>(state.paletteGroup, 0, 3) + 1;
        model.symbols = paletteSymbols(state);
    }
    model.readout = readoutOf(ctx, mode, started, inputs);
    // Not tied to `started`, as the start-up modes ask questions before the editor runs.
    model.question = panelQuestion(ctx, mode);
    model.ending = mode == InputMode::exitQuestion || mode == InputMode::saveGlyphsQuestion ||
                   inputs.closeAsked;
    // Looking through every drawing is kept for the moment of ending; before the start `ending`
    // may be true with an empty list.
    if (model.ending && started) {
        model.unsavedDrawings = unsavedDrawings(ctx);
    }
    model.notices.assign(notices.newestFirst().begin(), notices.newestFirst().end());
    return model;
}

} // namespace varnok::app
