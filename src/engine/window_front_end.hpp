#pragma once
// The window front end: shows the screen and reads the real keyboard. This header knows no SDL,
// so main includes it without it.

#include <filesystem>
#include <memory>
#include <optional>

#include "core/context.hpp"
#include "engine/key_script.hpp"
#include "engine/palettes.hpp"
#include "machine/keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

struct WindowOptions {
    int scale = 0; // 0: the largest that fits the desktop
    bool aspect = false;
    bool fullscreen = false;
    Palette palette = palettes[0].colours;
    bool panel = true; // the side panel beside the screen
    // Each key read is appended to this file as a line "<codes> shift <byte>" (for tests).
    std::optional<std::filesystem::path> keyLog;
    // Each frame shown is appended to this file (for tests) as a line: "whole" or "part", the
    // screen's mode ("graphics" or "text") and its rectangle in the window (x y width height).
    std::optional<std::filesystem::path> frameLog;
};

class WindowFrontEnd : public Keyboard, public Host {
  public:
    // Opens the window; raises std::runtime_error when there is no display.
    static std::unique_ptr<WindowFrontEnd> open(const WindowOptions& options);

    virtual void attachScreen(const Screen& screen) = 0;
    // The editor whose state the panel shows and the pointer's keys are worked out from.
    virtual void attachEditor(const Context& ctx) = 0;
    // During the start-up questions the panel offers the last session and F12 takes it up: the
    // read then throws SessionTakeUp.
    virtual void offerSession(bool offered) = 0;
    // Takes the keys from a script instead of the user; the window still shows and paces them.
    virtual void playScript(ScriptKeyboard& script) = 0;
};

} // namespace varnok::app
