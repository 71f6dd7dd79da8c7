#pragma once
// The status line, row 24: the current drawing's name, a blank and the function-key menu. The
// window's title follows whenever the status line is drawn (and at the key wait after every key).

#include <string>
#include <string_view>

#include "core/context.hpp"

namespace varnok {

const std::string& currentDrawingName(const EditorState& state);
// Draws glyphText from cell (0, 24). A text longer than the 40 cells of the row (a drawing name
// of more than three characters) is cut at cell column 39.
void drawStatusLineText(Context& ctx);
// Sets glyphText to the current drawing's name alone and draws it; the rest of the row stays.
void drawStatusName(Context& ctx);
// The mode label: four characters in cells 36 to 39 of the status line, over the end of the
// menu ("btmp", "line", "circ", "rect"; "10ex", the menu's own end, when a mode ends).
void drawModeLabel(Context& ctx, std::string_view label);

} // namespace varnok
