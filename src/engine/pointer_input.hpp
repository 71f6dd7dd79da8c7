#pragma once
// The pointer as keys, for every front end (key scripts, the window, the browser page): what the
// pointer does becomes the keys a user would press for it, so undo, the recovery file, the key
// log and key scripts see nothing new. Actions wait in a queue and each is turned into keys only
// when the keys of the one before are used up, against the editor as it is then.
//
//   drawing editor   left click: the cursor to the cell; right click: there, and Enter; a click
//                    on a palette entry selects it (PgUp, PgDn); the wheel: PgUp, PgDn; a left
//                    drag marks the cells it spans: Ctrl-M on the top-left cell, the cursor on
//                    the bottom-right one
//   bit-mapped mode  a click moves the box to the cell
//   a drawing tool   a click moves the cursor pixel to the pixel; in the line tool a drag draws
//                    along its path with right Shift and the keypad's directions
//   anything else    nothing

#include <deque>
#include <optional>
#include <vector>

#include "core/state.hpp"
#include "machine/input_mode.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

// A pixel of the 320 x 200 graphics screen.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

enum class PointerButton { left, right };

// A key as a user presses it; the front end types it with its own locks.
struct KeyPress {
    PcKey key = PcKey::none;
    HeldModifiers held;
};

struct PointerAction {
    enum class Kind { click, rightClick, markArea, strokeTo, wheel, paletteEntry };
    Kind kind = Kind::click;
    ScreenPoint at; // click, rightClick, strokeTo; markArea: where the drag began
    ScreenPoint to; // markArea: where it ended
    int amount = 0; // wheel: notches, positive away from the user; paletteEntry: 0 to 20
};

// The keys for one action, with the editor as it is now.
std::vector<KeyPress> keysForPointer(const EditorState& state, InputMode mode,
                                     const PointerAction& action);

// The palette entry (0 to 20) that a screen pixel shows, if any.
std::optional<int> paletteEntryAt(ScreenPoint point);

class PointerInput {
  public:
    // Buttons and motion as the front end sees them, in screen pixels; the mode is the editor's
    // as the button goes down.
    void press(PointerButton button, ScreenPoint at, InputMode mode);
    void move(ScreenPoint to);
    void release(PointerButton button, ScreenPoint at);
    void wheel(int notches);
    // A palette entry chosen outside the screen (the window's panel).
    void choosePaletteEntry(int entry);

    // The next key of the pointer, turning the next action into keys when those of the last are
    // used up; nothing when no action waits.
    std::optional<KeyPress> nextKey(const EditorState& state, InputMode mode);
    bool idle() const { return keys_.empty() && actions_.empty(); }
    void clear();

  private:
    std::deque<PointerAction> actions_;
    std::deque<KeyPress> keys_;
    std::optional<ScreenPoint> leftDown_;
    bool stroking_ = false; // a left drag in the line tool
    ScreenPoint strokeAt_;
};

} // namespace varnok::app
