/*
 * Turns a key of the drawing editor into the step that acts on it. One table of rows drives
 * everything: rowTable is filled from it at build time, editorCommandFor reads a key's row there,
 * and keyTableAction calls the row's act on the key the edit loop left in keyText. Short actions
 * change the editor state and return to the top of the loop; longer ones return the step the
 * driver is to run next. The same rows name the undo steps and make the panel's key list, so a new
 * row shows up in all of these.
 */
#include "editor/key_table.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/glyph_erase.hpp"
#include "core/continuations.hpp"
#include "core/mode_keys.hpp"
#include "editor/area_operations.hpp"
#include "editor/cell_keys.hpp"
#include "editor/function_keys.hpp"
#include "editor/overview.hpp"
#include "editor/pad_transfer.hpp"
#include "editor/panning.hpp"
#include "editor/undo_redo.hpp"
#include "print/print_drawing.hpp"
#include "storage/drawing_files.hpp"
#include "storage/drawing_sets.hpp"
#include "storage/exit_program.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
// The result of an action that is finished: the driver goes on with the next pass of the edit
// loop.
constexpr Next top{topOfEditLoop};
constexpr Int lastPaletteRow = paletteEntries - 1;
constexpr Int lastPaletteGroup = 3;
// Where the cursor stands after the window shifts at an edge: on the cell it was on.
constexpr Int rowAfterShiftUp = 4;        // from the last row
constexpr Int rowAfterShiftDown = 20;     // from row 1
constexpr Int columnAfterShiftLeft = 6;   // from the last column
constexpr Int columnAfterShiftRight = 32; // from column 1
// Home and End stop short of the window's outermost columns: column 1 is left of Home's 3.
constexpr Int homeColumn = 3;
constexpr Int endColumn = 36;
// The glyph variants (turns) of the Alt keys: 0 to 3, one counter for them all.
constexpr Int lastVariant = 3;
// The first glyph of each set the Alt keys place, before the palette group's offset.
constexpr Int wireGlyph = 132;
// Each set holds four turns before the next begins: 132 to 135, 136 to 139, 140 to 143. A variant
// above 3 would run into the neighbouring set.
constexpr Int cornerGlyph = 136;
constexpr Int teeGlyph = 140;
// Alt-G: one ground symbol in groups 0 and 3, a set of four heavy grounds in groups 1 and 2.
constexpr Int groundGlyph = 131;
// Already the final code, 228 to 231 with the turns; altG adds no group offset to it.
constexpr Int heavyGroundGlyph = 228;
// The Alt keys' offsets by palette group: group 0's sets, groups 1 and 2 share one, group 3's.
constexpr Int firstGroupOffset = 0;
// With this offset the wires of groups 1 and 2 are 216 to 219, the corners 220 to 223 and the tees
// 224 to 227, right before the heavy grounds at 228.
constexpr Int middleGroupsOffset = 84;
constexpr Int lastGroupOffset = 260;

// At the last row the key is spent on the shift: the cursor gets its new row first, then the
// driver runs the shift, and no further move follows. The other three arrows work the same way at
// their edges.
Next cursorDown(Context& ctx) {
    Int& row = ctx.state.cursorRow;
    if (row == windowRows) {
        row = rowAfterShiftUp;
        return Next{shiftWindowUp};
    }
    row = add16(row, 1);
    return top;
}

// Row 1 is the top edge, so the row never reaches 0.
Next cursorUp(Context& ctx) {
    Int& row = ctx.state.cursorRow;
    if (row == 1) {
        row = rowAfterShiftDown;
        return Next{shiftWindowDown};
    }
    row = sub16(row, 1);
    return top;
}

Next cursorRight(Context& ctx) {
    Int& column = ctx.state.cursorColumn;
    if (column == windowColumns) {
        column = columnAfterShiftLeft;
        return Next{shiftWindowLeft};
    }
    column = add16(column, 1);
    return top;
}

Next cursorLeft(Context& ctx) {
    Int& column = ctx.state.cursorColumn;
    if (column == 1) {
        column = columnAfterShiftRight;
        return Next{shiftWindowRight};
    }
    column = sub16(column, 1);
    return top;
}

// Only the drawing is changed here. The cell shows the new glyph when the blink, or
// restoreCursorArea at the next key, draws it from the drawing.
Next placeSelectedGlyph(Context& ctx) {
    setCursorCell(ctx.state, selectedGlyph(ctx.state));
    return top;
}

// The four groups act as one long list: past the last row the next group begins at row 0. On the
// last row of group 3 the key does nothing.
Next paletteDown(Context& ctx) {
    EditorState& s = ctx.state;
    if (s.paletteRow < lastPaletteRow) {
        s.paletteRow = add16(s.paletteRow, 1);
    } else if (s.paletteGroup < lastPaletteGroup) {
        s.paletteGroup = add16(s.paletteGroup, 1);
        drawPalette(ctx);
        s.paletteRow = 0;
    }
    return top;
}

// The mirror of paletteDown: from row 0 it lands on the last row of the group before, so one PgUp
// takes back one PgDn even across groups. Row 0 of group 0 is the end.
Next paletteUp(Context& ctx) {
    EditorState& s = ctx.state;
    if (s.paletteRow > 0) {
        s.paletteRow = sub16(s.paletteRow, 1);
    } else if (s.paletteGroup > 0) {
        s.paletteGroup = sub16(s.paletteGroup, 1);
        drawPalette(ctx);
        s.paletteRow = lastPaletteRow;
    }
    return top;
}

// Wraps from group 3 to 0, where PgDn stops, and keeps the palette row, so the selection stays at
// the same height in the new group.
Next nextPaletteGroup(Context& ctx) {
    EditorState& s = ctx.state;
    s.paletteGroup = s.paletteGroup == lastPaletteGroup ? Int{0} : add16(s.paletteGroup, 1);
    drawPalette(ctx);
    return top;
}

// Callers advance first and use the counter afterwards. With the counter at 0, Alt-W in group 0
// writes 133, then 134, 135 and 132.
void advanceVariant(EditorState& s) {
    s.glyphVariant = s.glyphVariant == lastVariant ? Int{0} : add16(s.glyphVariant, 1);
}

// Alt-R, W, E, T: the next variant of a glyph set, written without drawing (the blink shows it).
Next placeVariant(Context& ctx, Int firstOfSet) {
    EditorState& s = ctx.state;
    advanceVariant(s);
    setCursorCell(s, add16(firstOfSet, s.glyphVariant));
    return top;
}

// The turn is added to the palette's selection, not to the glyph in the cell; otherwise each press
// would climb further instead of cycling through four codes. With glyph 40 selected and the
// counter at 0, the presses give 41, 42, 43, 40.
Next altR(Context& ctx) {
    return placeVariant(ctx, selectedGlyph(ctx.state));
}
// In group 3 the set begins at 260 + 132 = 392, so the four wires there are 392 to 395.
Next altW(Context& ctx) {
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), wireGlyph));
}
Next altE(Context& ctx) {
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), cornerGlyph));
}
Next altT(Context& ctx) {
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), teeGlyph));
}

// Groups 0 and 3 have one ground symbol, groups 1 and 2 a set of four.
Next altG(Context& ctx) {
    EditorState& s = ctx.state;
    advanceVariant(s);
    if (s.paletteGroup == 1 || s.paletteGroup == 2) {
        setCursorCell(s, add16(heavyGroundGlyph, s.glyphVariant));
        return top;
    }
    // Undoes the advance, as a single symbol has no turns. The counter is shared, so the next
    // Alt-W, E, T or R after this starts from variant 1.
    s.glyphVariant = 0;
    setCursorCell(s, groundGlyph);
    return top;
}

// Takes the glyph from the drawing, so the blinking cursor on the screen is never what gets
// copied.
Next copyGlyph(Context& ctx) {
    ctx.state.copiedGlyph = cursorCell(ctx.state);
    return top;
}

Next pasteGlyph(Context& ctx) {
    EditorState& s = ctx.state;
    setCursorCell(s, s.copiedGlyph);
    // Drawn at once, unlike the other glyph keys, which leave it to the blink.
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow);
    return top;
}

// The area operations start only while the corner mark is still in its cell.
Next ifMarked(Context& ctx, Step operation) {
    // Without the mark the key is ignored and the loop simply goes on.
    return markInPlace(ctx.state) ? Next{operation} : top;
}
Next areaCopy(Context& ctx) {
    return ifMarked(ctx, copyArea);
}
Next areaCut(Context& ctx) {
    return ifMarked(ctx, cutArea);
}
Next areaErase(Context& ctx) {
    return ifMarked(ctx, eraseArea);
}
Next startBitmapMode(Context&) {
    return Next{bitmapModeStart};
}
// Not behind ifMarked: a paste starts whether or not a corner is marked.
Next areaPaste(Context&) {
    return Next{pasteArea};
}
Next padTransfer(Context&) {
    return Next{transferPads};
}
Next overview(Context&) {
    return Next{showOverview};
}

// Moves within the window only; the row and the window's place in the drawing stay.
Next cursorHome(Context& ctx) {
    ctx.state.cursorColumn = homeColumn;
    return top;
}
Next cursorEnd(Context& ctx) {
    ctx.state.cursorColumn = endColumn;
    return top;
}

Next eraseSpace(Context& ctx) {
    eraseCursorCell(ctx);
    return top;
}
Next typeKey(Context& ctx) {
    // The typed row matches only one-character keys, so text[0] exists. The cast keeps the code
    // from turning negative where char is signed.
    typeCharacter(ctx, static_cast<unsigned char>(ctx.state.keyText.text[0]));
    return top;
}
Next cornerMark(Context& ctx) {
    setCornerMark(ctx);
    return top;
}
Next glyphErase(Context&) {
    return Next{eraseGlyphDefinition};
}
// Alt-1 to Alt-8 select drawings 0 to 7.
Next selectDrawing(Context& ctx) {
    // Alt-3 gives 2. The altDigit match has already kept the scan code within drawingCount of
    // Alt-1, so the result is a valid drawing number.
    ctx.state.currentDrawing = static_cast<Int>(ctx.state.keyText.scanCode() - scan::alt1);
    return Next{redrawAfterDrawingChange};
}

// For rows whose kind of match never looks at the code.
constexpr KeyCode noCode{};

// In the panel's order; the dispatch tries the kinds of match in their order (KeyMatch).
// clang-format off
constexpr EditorCommand commands[] = {
    {KeyMatch::key, key::up, "arrows", "arrows  move the cursor", nullptr, cursorUp},
    {KeyMatch::key, key::down, "arrows", "arrows  move the cursor", nullptr, cursorDown},
    {KeyMatch::key, key::left, "arrows", "arrows  move the cursor", nullptr, cursorLeft},
    {KeyMatch::key, key::right, "arrows", "arrows  move the cursor", nullptr, cursorRight},
    {KeyMatch::key, key::home, "Home", "Home End  window's ends", nullptr, cursorHome},
    {KeyMatch::key, key::end, "End", "Home End  window's ends", nullptr, cursorEnd},
    {KeyMatch::typed, noCode, "a character", "a character: types it", "typing", typeKey},
    {KeyMatch::space, key::space, "Space", "Space   blank the cell", "space", eraseSpace},
    {KeyMatch::key, key::enter, "Enter", "Enter   place the symbol", "glyph", placeSelectedGlyph},
    {KeyMatch::key, key::pgUp, "PgUp", "PgUp PgDn Tab  palette", nullptr, paletteUp},
    {KeyMatch::key, key::pgDn, "PgDn", "PgUp PgDn Tab  palette", nullptr, paletteDown},
    {KeyMatch::key, key::tab, "Tab", "PgUp PgDn Tab  palette", nullptr, nextPaletteGroup},
    {KeyMatch::key, extended(scan::altR), "Alt-R", "Alt-R  symbol, next turn", "glyph", altR},
    {KeyMatch::key, extended(scan::altW), "Alt-W", "Alt-W wire  Alt-E corner", "glyph", altW},
    {KeyMatch::key, extended(scan::altE), "Alt-E", "Alt-W wire  Alt-E corner", "glyph", altE},
    {KeyMatch::key, extended(scan::altT), "Alt-T", "Alt-T tee  Alt-G ground", "glyph", altT},
    {KeyMatch::key, extended(scan::altG), "Alt-G", "Alt-T tee  Alt-G ground", "glyph", altG},
    {KeyMatch::key, extended(scan::altC), "Alt-C", "Alt-C take  Alt-P put", nullptr, copyGlyph},
    {KeyMatch::key, extended(scan::altP), "Alt-P", "Alt-C take  Alt-P put", "copied glyph", pasteGlyph},
    {KeyMatch::rightShift, noCode, "RShift+keypad", "RShift+keypad  repeat", "keypad copy", keypadCopy},
    {KeyMatch::ctrlHeld, key::ctrlM, "Ctrl-M", "Ctrl-M  mark a corner", "corner mark", cornerMark},
    {KeyMatch::key, key::ctrlC, "Ctrl-C", "Ctrl-C copy  Ctrl-S cut", "copy", areaCopy},
    {KeyMatch::key, key::ctrlS, "Ctrl-S", "Ctrl-C copy  Ctrl-S cut", "cut", areaCut},
    {KeyMatch::key, key::ctrlP, "Ctrl-P", "Ctrl-P paste  Del erase", "paste", areaPaste},
    {KeyMatch::key, key::del, "Del", "Ctrl-P paste  Del erase", "area erase", areaErase},
    {KeyMatch::key, key::ctrlX, "Ctrl-X", "Ctrl-X  carry the pads", "pad transfer", padTransfer},
    {KeyMatch::key, key::ctrlZ, "Ctrl-Z", "Ctrl-Z  overview", nullptr, overview},
    {KeyMatch::ctrlHeld, key::ctrlE, "Ctrl-E", "Ctrl-E  erase the glyph", "glyph erase", glyphErase},
    {KeyMatch::key, key::ctrlB, "Ctrl-B", "Ctrl-B  bit-mapped mode", "pixel editor", startBitmapMode},
    {KeyMatch::key, key::altBackspace, "Alt-Bksp", "Alt-Bksp undo, Ctrl-Y redo", nullptr, undoLastStep},
    {KeyMatch::key, key::ctrlY, "Ctrl-Y", "Alt-Bksp undo, Ctrl-Y redo", nullptr, redoLastStep},
    {KeyMatch::altDigit, noCode, "Alt-1..Alt-8", "Alt-1..Alt-8  drawing", nullptr, selectDrawing},
    {KeyMatch::functionKey, functionKeyCode(1), "F1", "F1 help  F2 directory", nullptr, helpKey},
    {KeyMatch::functionKey, functionKeyCode(2), "F2", "F1 help  F2 directory", "set load", armedOperation<showDirectory>},
    {KeyMatch::functionKey, functionKeyCode(3), "F3", "F3 load  F9 save", "load", armedOperation<loadDrawing>},
    {KeyMatch::functionKey, functionKeyCode(9), "F9", "F3 load  F9 save", "save", armedOperation<saveDrawing>},
    {KeyMatch::functionKey, functionKeyCode(4), "F4", "F4 F5 F6 F7  move window", nullptr, armedOperation<shiftWindowLeft>},
    {KeyMatch::functionKey, functionKeyCode(5), "F5", "F4 F5 F6 F7  move window", nullptr, armedOperation<shiftWindowDown>},
    {KeyMatch::functionKey, functionKeyCode(6), "F6", "F4 F5 F6 F7  move window", nullptr, armedOperation<shiftWindowUp>},
    {KeyMatch::functionKey, functionKeyCode(7), "F7", "F4 F5 F6 F7  move window", nullptr, armedOperation<shiftWindowRight>},
    {KeyMatch::functionKey, functionKeyCode(8), "F8", "F8 print  F10 end", nullptr, armedOperation<printDrawing>},
    {KeyMatch::functionKey, functionKeyCode(10), "F10", "F8 print  F10 end", nullptr, armedOperation<exitProgram>},
};
// clang-format on

// The pointer (editor/editor_pointer.cpp) as the panel tells it.
constexpr const char* pointerLines[] = {"mouse: click, right click,", "  drag marks, wheel palette",
                                        "  Ctrl+wheel turns (Alt-R)"};

// A key as the rows tell keys apart: its code, whether it is NUL and a scan code, and the two
// shift keys the rows look at.
struct KeyParts {
    // Tells apart a character and a scan code of the same number; code holds whichever of the two
    // it is.
    bool extended = false;
    std::uint8_t code = 0;
    bool rightShift = false;
    bool ctrl = false;
};

constexpr bool isCode(const EditorCommand& command, const KeyParts& key) {
    // Both parts must agree, or an Alt key would also answer to the character with its scan code's
    // number.
    return command.code.extended == key.extended && command.code.code == key.code;
}

constexpr bool matches(const EditorCommand& command, const KeyParts& key) {
    switch (command.match) {
    case KeyMatch::functionKey:
    case KeyMatch::space:
    case KeyMatch::key:
        return isCode(command, key);
    case KeyMatch::rightShift:
        return key.rightShift;
    case KeyMatch::ctrlHeld:
        // The same code without Ctrl fails here and is left to a row of kind key.
        return key.ctrl && isCode(command, key);
    case KeyMatch::typed:
        // Starts at 33 because 32, the space, has its own row. The shift keys are not looked at:
        // right Shift with a letter also matches here, and loses only by the order of kinds in
        // rowOf.
        return !key.extended && key.code >= 33 && key.code <= 127;
    case KeyMatch::altDigit:
        return key.extended && key.code >= scan::alt1 && key.code < scan::alt1 + drawingCount;
    }
    return false;
}

// Cannot be a real index: rowTable refuses to build if the table grows to 255 rows.
constexpr std::uint8_t noRow = 0xFF;

// The first row of the earliest kind that matches.
constexpr std::uint8_t rowOf(const KeyParts& key) {
    std::uint8_t found = noRow;
    for (std::uint8_t i = 0; i < std::size(commands); ++i) {
        // Kinds are compared by their enumerator values, so reordering KeyMatch changes which row
        // wins. Right Shift with Enter matches both Enter's row and the rightShift row, and
        // rightShift wins as the earlier kind. The strict comparison leaves a tie to the row that
        // stands first.
        if ((found == noRow || commands[i].match < commands[found].match) &&
            matches(commands[i], key)) {
            found = i;
        }
    }
    return found;
}

// Two low bits for the shift keys, the code above them, the extended flag on top. Code 13 with
// Ctrl is 13 * 4 + 1 = 53; the highest index is 511 * 4 + 3 = 2047, the last of the 2048 entries.
constexpr std::size_t indexOf(const KeyParts& key) {
    return ((key.extended ? 256u : 0u) + key.code) * 4u + (key.rightShift ? 2u : 0u) +
           (key.ctrl ? 1u : 0u);
}

// Every key a row can tell apart, looked up once when the program is built: a key's row is then
// one read, whatever the table's length.
constexpr auto rowTable = [] {
    static_assert(std::size(commands) < noRow);
    std::array<std::uint8_t, 2 * 256 * 4> rows{};
    for (int extended = 0; extended < 2; ++extended) {
        for (int code = 0; code < 256; ++code) {
            for (int shifts = 0; shifts < 4; ++shifts) {
                const KeyParts key{extended == 1, static_cast<std::uint8_t>(code),
                                   (shifts & 2) != 0, (shifts & 1) != 0};
                // Filled through the same indexOf that the lookup reads with, so the two cannot
                // disagree on the layout.
                rows[indexOf(key)] = rowOf(key);
            }
        }
    }
    return rows;
}();
} // namespace

std::span<const EditorCommand> editorCommands() {
    return commands;
}

const EditorCommand* editorCommandFor(const Key& key) {
    const bool single = key.text.size() == 1;
    if (!single && !key.isExtended()) { // no key of a keyboard: only right Shift tells
        // Right Shift is set in these parts, so the rightShift row matches at least and rowOf
        // cannot return noRow here.
        return key.isRightShiftHeld() ? &commands[rowOf(KeyParts{true, 0, true, false})] : nullptr;
    }
    // A key that is not single is extended at this point, so text[1] exists and is its scan code.
    const KeyParts parts{!single, static_cast<std::uint8_t>(key.text[single ? 0 : 1]),
                         key.isRightShiftHeld(), key.isCtrlHeld()};
    const std::uint8_t row = rowTable[indexOf(parts)];
    // Points into the constant table, so it stays valid for the whole run and nobody frees it.
    return row == noRow ? nullptr : &commands[row];
}

// Takes the key from keyText, not from an argument; the edit loop must store it there first.
Next keyTableAction(Context& ctx) {
    const EditorCommand* command = editorCommandFor(ctx.state.keyText);
    return command != nullptr ? command->act(ctx) : top;
}

// The loop asks for the name before the action runs, so it depends on the key alone, not on what
// the action changes.
const char* editStepName(const Key& key) {
    const EditorCommand* command = editorCommandFor(key);
    return command != nullptr && command->undoName != nullptr ? command->undoName : "change";
}

std::vector<ModeKeyLine> editorKeyLines() {
    std::vector<ModeKeyLine> lines;
    for (const EditorCommand& command : commands) {
        switch (command.match) {
        case KeyMatch::typed:
            addLine(lines, command.line); // any character: nothing one click stands for
            break;
        case KeyMatch::rightShift:
            addKeypadChoices(lines, command.line);
            break;
        case KeyMatch::altDigit:
            for (int drawing = 0; drawing < drawingCount; ++drawing) {
                const std::string label = "Alt-" + std::to_string(drawing + 1);
                // Drawing 2 gets the label Alt-3 and the scan code two above Alt-1, which
                // selectDrawing turns back into 2.
                const KeyCode code = extended(static_cast<std::uint8_t>(scan::alt1 + drawing));
                addChoice(lines, command.line, keyChoice(label.c_str(), code));
            }
            break;
        default:
            addChoice(lines, command.line,
                      keyChoice(command.keys, command.code, command.match == KeyMatch::ctrlHeld));
        }
    }
    // Added last and without choices, as these lines only explain the pointer.
    for (const char* line : pointerLines) {
        addLine(lines, line);
    }
    return lines;
}

Int altGroupOffset(Int paletteGroup) {
    switch (paletteGroup) {
    case 0:
        return firstGroupOffset;
    case 3:
        return lastGroupOffset;
    // Groups 1 and 2, and any number outside 0 to 3 as well.
    default:
        return middleGroupsOffset;
    }
}

} // namespace varnok
