#pragma once
// All editor state, in one struct, under the names the rest of the program uses. Tables keep the
// storage order of the data files, so loading and saving are straight copies of bytes.

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/drawing_store.hpp"
#include "core/glyph_table.hpp"
#include "machine/keyboard.hpp"
#include "machine/numeric.hpp"

namespace varnok {

static_assert(std::endian::native == std::endian::little,
              "tables are stored in the little-endian byte order of the data files");

struct Context;
struct Next;
using Step = Next (*)(Context&);
// Where control goes next: one of the program's continuation points, or nullptr to end the run.
struct Next {
    Step step = nullptr;
};

inline constexpr int windowColumns = 37;
inline constexpr int windowRows = 23;
inline constexpr int objectStoreRows = 24;    // window rows 0..23
inline constexpr int objectStoreColumns = 37; // window columns 0..36

// An 8 x 8 image buffer: words 0 and 1 the header (16, 8), words 2..9 the pixel rows.
using ImageBuffer = std::array<Int, 19>;

// The pixel editor: the box and its cursor pixel, the reference of the shape tools, what the
// tools remember between keys, and its buffers (the glyph to install, the cell under the box,
// the turn's table, the screen Esc puts back). Only bitmap/ uses them.
struct BitmapModeState {
    Int pixelCursorX = 0; // top left pixel of the box
    Int pixelCursorY = 0;
    Int referenceX = 0; // the box at the last reference mark
    Int referenceY = 0;
    Int pixelState = 0; // colour under the cursor pixel; 3 means set
    Int penColour = 7;  // what a set pixel is left as in line mode: 7 draws, 0 clears
    Int lineBlinkPhase = 0;
    Int arcStartAngle = 0; // kept for an arc started on its centre
    Int highestInstalledGlyph = 380;

    ImageBuffer installImage{16, 8};
    ImageBuffer cursorCellImage{16, 8};
    // The turn's table reaches window column 36, the last an area between two corners can hold.
    std::array<Int, objectStoreRows * objectStoreColumns * 10> objectStore{}; // (r, c, w)
    std::array<Int, 13619> oopsImage{};
};

// The corner mark: the window cell it was set on and the window's position then, and the glyph
// it replaced in the drawing.
struct CornerMark {
    Int column = 1;
    Int row = 1;
    Int windowLeft = 1;
    Int windowTop = 1;
    Int replacedGlyph = 32;

    // The drawing cell it stands on.
    Int drawingRow() const { return add16(windowTop, row); }
    Int drawingColumn() const { return add16(windowLeft, column); }
};

// Area operations: the area copied last and its size, rows and columns less one.
struct AreaClipboard {
    std::array<Int, drawingRows * drawingMaxColumns> areaBuffer{}; // (r, c) at r + 81 c
    Int areaRows = 0;
    Int areaColumns = 0;
};

// The print dialogue's answers for corrected printing.
struct PrintSettings {
    Int strikeCount = 1;
    Int negativePrint = 0;
};

// The failure trap: the handler armed last, and the number of the failure it handles.
struct FailureTrap {
    Step handler = nullptr;
    int lastErrorNumber = 0;
    // What the failure concerns and why, for the user beside the message ("... (70)").
    std::string detail;
    // The last failure told since a key was read.
    std::string toldSinceKey;
};

// The name every drawing has at start, which means that none has been given yet: the name entry
// offers it as an empty name, and the title, the panel and the picture's file name show none.
inline constexpr std::string_view noNameYet = "1hp";

// A name the user gave: neither empty nor noNameYet.
constexpr bool isGivenName(std::string_view name) {
    return !name.empty() && name != noNameYet;
}

inline std::array<std::string, drawingCount> drawingNamesAtStart() {
    std::array<std::string, drawingCount> names;
    names.fill(std::string(noNameYet));
    return names;
}

struct EditorState {
    GlyphTable glyphTable;
    DrawingStore drawingStore;
    std::array<std::string, drawingCount> drawingNames = drawingNamesAtStart();
    Int currentDrawing = 0;
    Int drawingColumns = 1; // set to 98 or 130 by the start-up dialogue

    Int windowTop = 0;
    Int windowLeft = 0;
    Int cursorColumn = 1;
    Int cursorRow = 1;
    Int savedCursorColumn = 18;
    Int savedCursorRow = 11;

    Int paletteGroup = 0;
    Int paletteRow = 1;
    Int glyphVariant = 0;
    Int blinkPhase = 0;

    CornerMark mark;
    Int copiedGlyph = 0;

    Key keyText; // the last key read, with its shift byte
    std::string glyphText;
    std::string menuText;

    std::string driveLetter = "A";
    std::string glyphSetLetter = "E";
    // The upper glyph file was there but did not load (damaged, unreadable): the exit keeps it
    // under another name before it saves the upper half over it.
    bool upperGlyphFileDamaged = false;
    std::array<Int, 7> printerCodes{};

    AreaClipboard clipboard;
    Int padTargetDrawing = 0;
    PrintSettings print;

    // Bit-mapped mode.
    BitmapModeState bitmap;

    FailureTrap failureTrap;
};

// A cell loaded from a file can hold any word; only 0..8191 names a glyph of the table. Cells
// that name none show, print and reduce as empty cells, and keep their number in the drawing.
constexpr bool namesGlyph(long long number) {
    return number >= 0 && number < glyphCount;
}
// 0 and 32, and numbers that name no glyph, show as an empty cell.
constexpr bool showsEmpty(long long number) {
    return number == 0 || number == 32 || !namesGlyph(number);
}

// selectedGlyph = 128 + 84 x paletteGroup + 4 x paletteRow.
Int selectedGlyph(const EditorState& state);
// Each of the four palette groups has entries (rows) 0 to 20.
inline constexpr int paletteEntries = 21;
// The first glyph of palette entry `row` of group `group`, as selectedGlyph names it.
constexpr int paletteGlyph(int group, int row) {
    return 128 + 84 * group + 4 * row;
}

// The glyph that marks the corner of an area, in the editor and in the bit-mapped mode alike.
inline constexpr Int markGlyph = 129;
// True while the marked cell of the current drawing holds the mark glyph.
bool markInPlace(const EditorState& state);
// An operation records the cursor when it begins and gives it back when it ends.
inline void saveCursor(EditorState& state) {
    state.savedCursorColumn = state.cursorColumn;
    state.savedCursorRow = state.cursorRow;
}
inline void restoreSavedCursor(EditorState& state) {
    state.cursorColumn = state.savedCursorColumn;
    state.cursorRow = state.savedCursorRow;
}

// The drawing cell under window cell (c, r) of the current drawing, and under the cursor.
Int windowCell(const EditorState& state, long long column, long long row);
void setWindowCell(EditorState& state, long long column, long long row, Int glyph);
Int cursorCell(const EditorState& state);
void setCursorCell(EditorState& state, Int glyph);

} // namespace varnok
