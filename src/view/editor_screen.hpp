#pragma once
// The editor screen's cells: the rulers, the palette column and the drawing window, each cell
// 8 x 8 pixels drawn as a copy of its glyph's pixels (core/screen_layout.hpp says where they go).
// Window cell (c, r) is screen cell (c, r). The status line is view/status_line.hpp's.

#include <string_view>

#include "core/continuations.hpp"

namespace varnok {

// Cells that show empty (core/state.hpp's showsEmpty) are drawn blank.
void drawCell(Context& ctx, int column, int row, Int glyph);
// The same onto any screen from the state's glyph table: the pictures of whole drawings are made
// of the cells exactly as the editor draws them.
void drawCell(Screen& screen, const EditorState& state, int column, int row, Int glyph);
// Palette entry 0 to 20; glyph 0 shows as a blank. Only the lower half's glyphs (error 9 else).
void drawPaletteEntry(Context& ctx, int entry, Int glyph);
// Text in the lower half's glyphs from screen cell (column, row) on.
void drawGlyphText(Context& ctx, int column, int row, std::string_view text);
// The palette group's 21 entries, from core/state.hpp's paletteGlyph.
void drawPalette(Context& ctx);
Int columnRulerGlyph(const EditorState& state, int column);
Int rowRulerGlyph(const EditorState& state, int row);
void drawColumnRuler(Context& ctx);
void drawRowRuler(Context& ctx);
// Draws window cell (c, r) from the current drawing.
void drawWindowCell(Context& ctx, int column, int row);
void drawWindow(Context& ctx);
// The row ruler and then the window, as drawRowRuler and drawWindow draw them, in one go.
void drawRowRulerAndWindow(Context& ctx);
// drawEditorScreen, the full screen and then the edit loop, is a continuation point
// (core/continuations.hpp) that the edit loop's room defines.

} // namespace varnok
