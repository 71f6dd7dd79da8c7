#include "engine/panel_model.hpp"

#include <algorithm>

#include "core/mode_keys.hpp"
#include "core/palette_names.hpp"

namespace varnok::app {

namespace {

struct ModeName {
    InputMode mode;
    const char* name;
};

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
};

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

PanelModel panelModel(const Context& ctx, InputMode mode, bool started, const NoticeLog& notices,
                      const PanelInputs& inputs) {
    const EditorState& state = ctx.state;
    PanelModel model;
    model.started = started;
    model.drawingNumber = std::clamp<int>(state.currentDrawing, 0, drawingCount - 1) + 1;
    const std::string& name = state.drawingNames[static_cast<std::size_t>(model.drawingNumber - 1)];
    model.drawingName = isGivenName(name) ? name : std::string();
    model.unsaved = ctx.unsaved.marked(state.drawingStore, model.drawingNumber - 1);
    model.mode = modeName(mode);
    model.keys = modeKeys(mode);
    if (mode == InputMode::recoveryOffer) {
        model.offer = sessionOffer; // answered by its own keys only: not the host's
    } else {
        for (const std::string& line : inputs.hostKeys) {
            model.keys.push_back({line, {}});
        }
    }
    if (started) {
        model.paletteGroup = std::clamp<int>(state.paletteGroup, 0, 3) + 1;
        model.symbols = paletteSymbols(state);
    }
    model.notices.assign(notices.newestFirst().begin(), notices.newestFirst().end());
    return model;
}

} // namespace varnok::app
