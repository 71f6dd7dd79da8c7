#pragma once
// The window: the host that shows the screen and reads the real keyboard and pointer under the
// front-end engine. This header knows no SDL, so main includes it without it.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/front_end_host.hpp"
#include "engine/palettes.hpp"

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

// Opens the window, the host of a front-end engine; raises std::runtime_error when there is no
// display.
std::unique_ptr<FrontEndHost> openWindow(const WindowOptions& options);

} // namespace varnok::app
