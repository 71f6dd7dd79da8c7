/*
 * Draws the bottom row of the screen from glyphText, which callers fill first, and refreshes the
 * window title along with it; the mode label is drawn straight over the row's end, leaving
 * glyphText alone.
 */
#include "view/status_line.hpp"

#include "view/editor_screen.hpp"
#include "view/window_title.hpp"

namespace varnok {

namespace {
constexpr std::size_t statusCells = 40;
constexpr int statusRow = 24;
constexpr int modeLabelColumn = 36;
} // namespace

const std::string& currentDrawingName(const EditorState& state) {
    return element(state.drawingNames, state.currentDrawing);
}

void drawStatusLineText(Context& ctx) {
    const std::string_view text = ctx.state.glyphText;
    // Only the drawing is cut; glyphText keeps its full length.
    drawGlyphText(ctx, 0, statusRow, text.substr(0, statusCells));
    showWindowTitle(ctx);
}

void drawStatusName(Context& ctx) {
    ctx.state.glyphText = currentDrawingName(ctx.state);
    drawStatusLineText(ctx);
}

void drawModeLabel(Context& ctx, std::string_view label) {
    drawGlyphText(ctx, modeLabelColumn, statusRow, label);
}

} // namespace varnok
