#pragma once
// The editor screen: cells of 8 x 8 pixels, the rulers, the palette column, the status line and
// the drawing window. Window cell (c, r) is screen cell (c, r).

#include <string_view>

#include "core/continuations.hpp"

namespace varnok {

void drawCell(Context& ctx, int column, int row, Int glyph);
// The same onto any screen through the state's image buffers: the pictures of whole drawings
// are made of the cells exactly as the editor draws them.
void drawCell(Screen& screen, const EditorState& state, int column, int row, Int glyph);
void drawPaletteEntry(Context& ctx, int entry, Int glyph);
void drawGlyphText(Context& ctx, int column, int row, std::string_view text);
void drawPalette(Context& ctx);
Int columnRulerGlyph(const EditorState& state, int column);
Int rowRulerGlyph(const EditorState& state, int row);
void drawColumnRuler(Context& ctx);
void drawRowRuler(Context& ctx);
// Draws window cell (c, r) from the current drawing.
void drawWindowCell(Context& ctx, int column, int row);
void drawWindow(Context& ctx);
// drawEditorScreen, the full screen and then the edit loop, is a step of the edit loop's room
// (editor/edit_loop.cpp), declared in core/continuations.hpp.

} // namespace varnok
