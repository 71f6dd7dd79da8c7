#pragma once
// The pointer's gestures, for every front end (key scripts, the window, the browser page):
// buttons, motion and the wheel become actions (a click, a drag, a stroke of the line tool, a
// palette entry chosen), and each mode's mapping (core/pointer_keys.hpp, beside the mode's keys)
// turns them into the keys a user would press, so undo, the recovery file, the key log and key
// scripts see nothing new. Actions wait in a queue and each is turned into keys only when the
// keys of the one before are used up, against the editor as it is then.

#include <deque>
#include <optional>
#include <vector>

#include "core/pointer_keys.hpp"

namespace varnok::app {

using varnok::KeyPress;
using varnok::keysForPointer;
using varnok::paletteEntryAt;
using varnok::PointerAction;
using varnok::ScreenPoint;

enum class PointerButton { left, right };

class PointerInput {
  public:
    // Buttons and motion as the front end sees them, in screen pixels; the mode is the editor's
    // as the button goes down.
    void press(PointerButton button, ScreenPoint at, InputMode mode);
    void move(ScreenPoint to);
    void release(PointerButton button, ScreenPoint at);
    // With `turn` (Ctrl held) the wheel turns the selected symbol.
    void wheel(int notches, bool turn = false);
    // A palette entry chosen outside the screen (the window's panel).
    void choosePaletteEntry(int entry);

    // The next key of the pointer, turning the next action into keys when those of the last are
    // used up; nothing when no action waits.
    std::optional<KeyPress> nextKey(const EditorState& state, InputMode mode);
    bool idle() const { return keys_.empty() && actions_.empty(); }
    // Where the left drag under way began, while it would mark an area (not a line tool's
    // stroke).
    std::optional<ScreenPoint> dragStart() const { return stroking_ ? std::nullopt : leftDown_; }
    void clear();

  private:
    std::deque<PointerAction> actions_;
    std::deque<KeyPress> keys_;
    std::optional<ScreenPoint> leftDown_;
    bool stroking_ = false; // a left drag in the line tool
    ScreenPoint strokeAt_;
};

} // namespace varnok::app
