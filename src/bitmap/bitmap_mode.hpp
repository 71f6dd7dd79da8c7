#pragma once
// Ctrl-B: the bit-mapped mode, which edits the pixels of the drawing window on the screen. It is
// one key loop with three entry points; its tools end by going to one of them, and Esc goes back
// to the top of the edit loop.

#include <span>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "core/mode_keys.hpp"
#include "machine/input_mode.hpp"

namespace varnok {

// The mode's table of commands: each key, what it does, the name the undo history gives the step
// it begins and the line the panel lists it on. Its key wait, the undo notices and the panel's
// key list are made from it; a key without a row takes the cross-hair off and puts it back.
enum class BitmapAct {
    move,       // an arrow: the box a cell on
    leave,      // back to the top of the edit loop
    mark,       // the corner mark on the box's cell
    oops,       // the screen as it was at the last Esc, then as a key without a row
    tool,       // hands over to the tool, the cross-hair still shown
    bareTool,   // hands over to the tool with the cross-hair taken off
    markedTool, // hands over with the cell given back
};

struct BitmapCommand {
    KeyCode code;
    bool ctrlHeld; // only with Ctrl held: Ctrl-M, not Enter
    BitmapAct act;
    bool needsMark; // without the mark in place the key is one without a row
    Step tool;
    const char* keys;     // as the panel names them
    const char* line;     // the panel's line that lists them
    const char* undoName; // nullptr: "pixel editor"
};

std::span<const BitmapCommand> bitmapCommands();
const BitmapCommand* bitmapCommandFor(const Key& key);
// What the undo history calls the step a key of the mode begins ("mark", "install", "turn").
const char* bitmapStepName(const Key& key);
// The panel's lines of the mode and of its tools (the line, circle and rectangle tools, zoom).
std::vector<ModeKeyLine> bitmapKeyLines(InputMode mode);

// Puts the box on the cell cursorColumn, cursorRow, arms the mode's failure handler, then the
// redisplay.
Next bitmapModeStart(Context& ctx);
// Captures the cell under the box, draws the cross-hair and the label "btmp", then the key wait.
Next bitmapModeRedisplay(Context& ctx);
// Waits for one key of the main state and acts on it.
Next bitmapModeKeyWait(Context& ctx);
// A failure in the mode or its tools: on at the key wait, without a message.
Next bitmapFailureHandler(Context& ctx);

} // namespace varnok
