#include "engine/panel_model.hpp"

#include <algorithm>

#include "core/palette_names.hpp"

namespace varnok::app {

namespace {

struct ModeText {
    InputMode mode;
    const char* name;
    std::vector<std::string> keys;
};

// Lines of at most 24 characters, so that a narrow panel still shows them whole.
const std::vector<ModeText>& modeTexts() {
    static const std::vector<ModeText> texts{
        {InputMode::editor,
         "drawing editor",
         {"arrows  move the cursor", "Enter   place the symbol", "PgUp PgDn Tab  palette",
          "Ctrl-M  mark, Ctrl-C copy", "Ctrl-P  paste, Del erase", "Alt-Bksp undo, Ctrl-Y redo",
          "Ctrl-B  bit-mapped mode", "F1 help  F9 save  F10 end", "mouse: click, right click,",
          "  drag marks, wheel palette"}},
        {InputMode::bitmap,
         "bit-mapped mode",
         {"arrows  move the box", "Ctrl-L line  Ctrl-C circle", "Ctrl-R rectangle",
          "Ctrl-M  mark a corner", "Ctrl-I  install as glyphs", "Ctrl-F fill  f F shade",
          "Ctrl-T turn  Ctrl-X enlarge", "Ctrl-Z zoom  Ctrl-O undo", "Esc     back to the editor",
          "mouse: click moves the box"}},
        {InputMode::lineTool,
         "bit-mapped mode: line tool",
         {"arrows  move, Enter set", "Space   clear the pixel", "Ctrl-M  mark, Ctrl-D line",
          "RShift+keypad  freehand", "Ctrl-B or Esc  leave", "mouse: click moves,",
          "  drag draws freehand"}},
        {InputMode::circleTool,
         "bit-mapped mode: circle tool",
         {"arrows  move", "Ctrl-M  mark the centre", "Ctrl-D  draw the circle",
          "Ctrl-S  slowly: a key stops", "Ctrl-B or Esc  leave", "mouse: click moves"}},
        {InputMode::rectangleTool,
         "bit-mapped mode: rectangle tool",
         {"arrows  move", "Ctrl-M  mark a corner", "Ctrl-D  draw the rectangle",
          "Ctrl-B or Esc  leave", "mouse: click moves"}},
        {InputMode::zoom,
         "bit-mapped mode: zoom",
         {"arrows  move the dot", "Enter set, Space clear", "Ctrl-Z  end the zoom"}},
        {InputMode::working, "working", {"Esc     stop it"}},
        {InputMode::help, "help", {"any key: the next page"}},
        {InputMode::overview, "overview", {"Ctrl-Z  back to the editor"}},
        {InputMode::startUp,
         "start-up questions",
         {"type the answer, Enter", "Esc     clear the answer"}},
        {InputMode::dialogue, "a dialogue", {"answer, then Enter", "Esc     where it is offered"}},
    };
    return texts;
}

const ModeText& textOf(InputMode mode) {
    for (const ModeText& text : modeTexts()) {
        if (text.mode == mode) {
            return text;
        }
    }
    return modeTexts().back();
}

std::vector<PanelSymbol> paletteSymbols(const EditorState& state) {
    const char set = state.glyphSetLetter.empty() ? 'E' : state.glyphSetLetter[0];
    const int group = std::clamp<int>(state.paletteGroup, 0, 3);
    std::vector<PanelSymbol> symbols;
    for (int entry = 0; entry < paletteEntries; ++entry) {
        PanelSymbol symbol;
        symbol.glyph = paletteGlyph(group, entry);
        symbol.name = std::string(shippedPaletteName(set, symbol.glyph));
        symbol.rows = state.glyphTable.rowsOf(symbol.glyph);
        symbol.pixels = state.glyphTable.pixelsOf(symbol.glyph);
        symbol.selected = entry == state.paletteRow;
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}
} // namespace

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
    return textOf(mode).name;
}

std::vector<std::string> modeKeys(InputMode mode) {
    return textOf(mode).keys;
}

PanelModel panelModel(const Context& ctx, InputMode mode, bool started, const NoticeLog& notices) {
    const EditorState& state = ctx.state;
    PanelModel model;
    model.started = started;
    model.drawingNumber = std::clamp<int>(state.currentDrawing, 0, drawingCount - 1) + 1;
    const std::string& name = state.drawingNames[static_cast<std::size_t>(model.drawingNumber - 1)];
    model.drawingName = name == "1hp" ? std::string() : name;
    model.unsaved = ctx.unsaved.marked(state.drawingStore, model.drawingNumber - 1);
    model.mode = modeName(mode);
    model.keys = modeKeys(mode);
    if (started) {
        model.paletteGroup = std::clamp<int>(state.paletteGroup, 0, 3) + 1;
        model.symbols = paletteSymbols(state);
    }
    model.notices.assign(notices.newestFirst().begin(), notices.newestFirst().end());
    return model;
}

} // namespace varnok::app
