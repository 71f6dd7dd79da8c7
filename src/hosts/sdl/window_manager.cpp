#include "hosts/sdl/window_manager.hpp"

#include <SDL_syswm.h>
#include <poll.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace varnok::app {

// On X a window manager names its check window on the root (the desktop's convention); other
// video drivers always have a compositor that manages windows.
bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const int status =
            XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data);
        const bool named = status == Success && data != nullptr && count == 1;
        if (data != nullptr) {
            XFree(data);
        }
        return named;
    }
#endif
    return true;
}

DisplayWait::DisplayWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        display_ = info.info.x11.display;
        socket_ = ConnectionNumber(info.info.x11.display);
    }
#endif
}

void DisplayWait::wait(int timeoutMs) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Sends the requests buffered, and takes in the events read already (also those read
    // while a reply was awaited, which the connection no longer shows).
    if (XPending(static_cast<Display*>(display_)) > 0) {
        return;
    }
#endif
    pollfd connection{socket_, POLLIN, 0};
    ::poll(&connection, 1, timeoutMs); // a signal ends it early too, as SDL's own wait does
}

} // namespace varnok::app
