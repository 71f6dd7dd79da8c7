#pragma once
// What a host (the window, the browser page) does under the front-end engine: it takes its
// events into the engine, sleeps until the engine's deadline or its next event, and shows the
// pixels, the panel and the title. Everything else (pacing, the typing cursor, the type-ahead,
// the pointer's gestures, key scripts, notices, picture requests) is the engine's.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/panel_model.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

class FrontEndEngine;

class FrontEndHost {
  public:
    using Clock = std::chrono::steady_clock;
    virtual ~FrontEndHost() = default;

    // Takes every pending event into the engine without waiting. `busy`: the program is at work
    // and looks at the events once a frame; a host whose own loop must run to draw (the page)
    // lets it run once first.
    virtual void pump(FrontEndEngine& engine, bool busy) = 0;
    // Sleeps until an event comes or the deadline passes (Clock::time_point::max(): no
    // deadline); the event is taken in by the pump that follows. `idle`: the program waits for
    // a key with none unread (not pacing its work or letting a message stand).
    virtual void waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) = 0;
    // Shows the screen, with the typing cursor when cursorOn, and the panel: only what changed.
    virtual void present(const Screen& screen, bool cursorOn, const PanelModel& panel) = 0;
    // The title, and the notice that stands beside it until the next key (empty: none).
    virtual void presentTitle(const std::string& utf8Title, const std::string& notice) = 0;
    // The locks, and the shift byte of the modifiers held, as the host's keyboard has them now.
    virtual LockState locks() const = 0;
    virtual std::uint8_t shiftState() const = 0;
    // The host's own keys, which the program never sees (full screen, the panel, the picture),
    // as lines for the panel's key list.
    virtual std::vector<std::string> windowKeys() const = 0;

    // Whether the panel shows: while it does not, the engine makes of it only the outlines
    // over the picture.
    virtual bool panelShown() const { return true; }
    // Where a picture the user asked for is written: empty for the drawing's own name beside
    // the drawings.
    virtual std::string pictureFile() { return {}; }
    // At each poll of the edit loop, before it reads a key; `keySince`: a key was read since
    // the last one.
    virtual void atEditLoop(bool keySince) { (void)keySince; }
    // Each key the program reads (the window logs them for tests).
    virtual void keyRead(const Key& key) { (void)key; }
};

} // namespace varnok::app
