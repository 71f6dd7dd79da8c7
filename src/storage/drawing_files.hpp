#pragma once
// F9 and F3: a drawing saved to or loaded from its drawing file, and the title block.
//
// A drawing file is a memory image of the drawing's block. A small drawing's file holds its first
// 19,840 bytes (columns 0 to 121 whole and rows 0 to 37 of column 122: every cell in use), as it
// always has; a large drawing's file holds the whole block of 21,222 bytes, so its columns 123
// to 130 are not lost. Its offset word is the block's byte position in the store, modulo 65,536;
// no reader looks at it.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/context.hpp"

namespace varnok {

inline constexpr std::size_t drawingFileBytes = 19840;
inline constexpr std::size_t largeDrawingFileBytes = drawingWords * 2;

// The data bytes a save writes for a drawing of this many columns.
constexpr std::size_t drawingFileBytesFor(Int drawingColumns) {
    return drawingColumns > 98 ? largeDrawingFileBytes : drawingFileBytes;
}

enum class NameEntryOutcome { enter, escape };

// Edits the current drawing's name in the message box, after the prompt; noNameYet is offered
// as an empty name. Records the cursor first; the caller's finish gives it back.
NameEntryOutcome enterDrawingName(Context& ctx, std::string_view prompt,
                                  InputMode mode = InputMode::dialogue);
// The first three characters of the current drawing's name into row 77, the three columns left
// of the last one in use; a name not greater than "!" changes nothing.
void writeTitleBlock(Context& ctx);
Next saveDrawing(Context& ctx);
Next loadDrawing(Context& ctx);

// driveLetter + ":VNK-ART." + name.
std::string drawingFileName(const EditorState& state, std::string_view name);
// Reads the drawing file of the name into the block of the drawing, from its first byte: as
// many bytes as the file states, cut to the block; the rest of the drawing keeps its cells. A
// file shorter than its header states fills the cells it holds, then fails with 54. Cells that
// name no glyph are kept as read; they show and print as empty cells.
void readDrawingFile(Context& ctx, Int drawing, std::string_view name);

} // namespace varnok
