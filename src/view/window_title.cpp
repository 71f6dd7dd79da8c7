/*
 * Composes the title afresh from the editor state and the unsaved marks on each call, caching
 * nothing here.
 */
#include "view/window_title.hpp"

#include "core/palette_names.hpp"

namespace varnok {

std::string windowTitle(const EditorState& state, const UnsavedMarks& unsaved) {
    // The index counts from 0, so currentDrawing 1 reads "drawing 2".
    std::string title = "VARNOK - drawing " + std::to_string(state.currentDrawing + 1);
    const std::string& name = element(state.drawingNames, state.currentDrawing);
    if (isGivenName(name)) {
        title += " \"" + name + "\"";
    }
    if (unsaved.marked(state.drawingStore, state.currentDrawing)) {
        title += " *";
    }
    // An empty letter falls back to set 'E', which also keeps [0] off an empty string.
    const char set = state.glyphSetLetter.empty() ? 'E' : state.glyphSetLetter[0];
    if (const std::string_view symbol = shippedPaletteName(set, selectedGlyph(state));
        !symbol.empty()) {
        title += " - " + std::string(symbol);
    }
    return title;
}

void showWindowTitle(Context& ctx) {
    // Asked first, so that no title is built for a host without one.
    if (!ctx.host.showsTitle()) {
        return;
    }
    ctx.host.showTitle(windowTitle(ctx.state, ctx.unsaved));
}

} // namespace varnok
