#pragma once
// The drawing editor's table of commands: each key (or kind of key) with what it does, the name
// the undo history gives the step it begins and the line the panel lists it on. The edit loop's
// dispatch, the undo notices and the panel's key list are all made from it.

#include <span>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "core/mode_keys.hpp"

namespace varnok {

// How a row recognises its key. The kinds are tried in this order, the rows of one kind in the
// table's order: a function key goes before anything else, the space bar before right Shift,
// right Shift before every other key, Ctrl held before the codes it shares (Ctrl-M is Enter).
enum class KeyMatch {
    functionKey, // the key itself; the cursor area is left as it is
    space,       // the space bar, with any shift keys
    rightShift,  // any key with right Shift held
    ctrlHeld,    // the key with Ctrl held
    typed,       // a character 33 to 127
    key,         // the key itself
    altDigit,    // Alt-1 to Alt-8
};

struct EditorCommand {
    KeyMatch match;
    KeyCode code;         // for functionKey, ctrlHeld and key
    const char* keys;     // as the panel names them: "Ctrl-C"
    const char* line;     // the panel's line that lists them, shared by related rows
    const char* undoName; // the step it begins; nullptr: "change"
    Step act;             // reached with the key in keyText, the cursor area restored
};

std::span<const EditorCommand> editorCommands();
// The row that acts on the key, or nullptr for a key the editor ignores.
const EditorCommand* editorCommandFor(const Key& key);
// Acts on keyText by its row; a key without one is ignored.
Next keyTableAction(Context& ctx);
// What the step a key begins is called ("paste", "typing"; "change" for a key without a name).
const char* editStepName(const Key& key);
// The panel's lines of the drawing editor: each row's line once, in the table's order, with the
// keys of its rows as choices, then the pointer's.
std::vector<ModeKeyLine> editorKeyLines();
// The offset of the Alt glyph keys for the palette group shown: 0, 84, 84 or 260.
Int altGroupOffset(Int paletteGroup);

} // namespace varnok
