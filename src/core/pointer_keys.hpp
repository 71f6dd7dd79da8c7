#pragma once
// The pointer as the keys a user would press for it. The engine turns buttons, motion and the
// wheel into actions (its gestures); what an action means is each mode's own, beside its keys:
// keysForPointer is declared here and defined by the rooms that own the modes (editor/ and
// bitmap/), so that the engine names it without including them.

#include <algorithm>
#include <vector>

#include "core/screen_layout.hpp"
#include "core/state.hpp"
#include "machine/input_mode.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok {

// A key as a user presses it; the front end types it with its own locks.
struct KeyPress {
    PcKey key = PcKey::none;
    HeldModifiers held;
};

struct PointerAction {
    // turn: the wheel with Ctrl held, which turns the selected symbol.
    enum class Kind { click, rightClick, markArea, strokeTo, wheel, paletteEntry, turn };
    Kind kind = Kind::click;
    ScreenPoint at; // click, rightClick, strokeTo; markArea: where the drag began
    ScreenPoint to; // markArea: where it ended
    int amount = 0; // wheel, turn: notches, positive away from the user; paletteEntry: 0 to 20
};

// The keys for one action in the mode, with the editor as it is now; none where the mode does
// nothing with it.
//
//   drawing editor   left click: the cursor to the cell; right click: there, and Enter; a click
//                    on a palette entry selects it (PgUp, PgDn); the wheel: PgUp, PgDn; a left
//                    drag marks the cells it spans: Ctrl-M on the top-left cell, the cursor on
//                    the bottom-right one; the wheel with Ctrl held: Alt-R a notch, either way
//   bit-mapped mode  a click moves the box to the cell
//   a drawing tool   a click moves the cursor pixel to the pixel; in the line tool a drag draws
//                    along its path with right Shift and the keypad's directions
//   anything else    nothing
std::vector<KeyPress> keysForPointer(const EditorState& state, InputMode mode,
                                     const PointerAction& action);

// For the modes' mappings: `times` presses of a key.
inline void repeatKey(std::vector<KeyPress>& keys, int times, PcKey key, HeldModifiers held = {}) {
    for (int i = 0; i < times; ++i) {
        keys.push_back({key, held});
    }
}

// The arrows that take a position from one place to another, a step a press.
inline void arrowsBetween(std::vector<KeyPress>& keys, int fromX, int fromY, int toX, int toY) {
    repeatKey(keys, std::max(0, toX - fromX), PcKey::right);
    repeatKey(keys, std::max(0, fromX - toX), PcKey::left);
    repeatKey(keys, std::max(0, toY - fromY), PcKey::down);
    repeatKey(keys, std::max(0, fromY - toY), PcKey::up);
}

} // namespace varnok
