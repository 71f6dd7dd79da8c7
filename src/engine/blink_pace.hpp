#pragma once
// Whether a blink poll of the edit loop may wait up to a blink phase for a key. A pass draws the
// blink after it has read the key, and a key it acts on takes the cursor off its cell again; so
// after a key the following polls do not wait until a pass has drawn the cursor. It then shows
// at once where it went, not a phase or two later, and stays on the screen while a key is held.

#include <string>

#include "machine/keyboard.hpp"

namespace varnok::app {

class BlinkPace {
  public:
    // Asked at each blink poll, before it reads a key.
    bool mayWait(Poll kind);
    // What mayWait would say, without taking the poll as asked: true when the poll returns at
    // once to a pass that draws the cursor (the passes right after a key).
    bool passFollows(Poll kind) const;
    // What the poll gave.
    void gave(const std::string& key);

  private:
    bool lastGaveKey_ = true; // the screen is not yet drawn by a pass
    bool cursorShown_ = false;
};

} // namespace varnok::app
