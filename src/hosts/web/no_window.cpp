// The node build has no display: asked for the window, it says so, and main suggests the
// headless run.

#include <stdexcept>

#include "engine/window_front_end.hpp"

namespace varnok::app {

std::unique_ptr<FrontEndHost> openWindow(const WindowOptions& options) {
    (void)options;
    throw std::runtime_error("this build of the program has no window");
}

} // namespace varnok::app
