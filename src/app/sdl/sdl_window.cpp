#include "app/sdl/sdl_window.hpp"

#include <algorithm>
#include <stdexcept>

namespace varnok::app {

namespace {

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The scale that fits the desktop's usable area, leaving room for the window's frame.
int desktopScale(bool aspect) {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            usable = {0, 0, mode.w, mode.h};
        }
    }
    constexpr int frame = 64;
    return largestScaleFitting({usable.w - frame / 2, usable.h - frame}, aspect);
}

bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

void SdlWindow::Area::add(const Area& other) {
    if (other.empty()) {
        return;
    }
    if (empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
    // Straight to the display: a GL texture would wake a software GL's threads on every blink.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int scale = options.scale > 0 ? options.scale : desktopScale(options.aspect);
    Size size = contentSize(ScreenMode::graphics, scale, options.aspect);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
    window_ = SDL_CreateWindow("VARNOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (window_ == nullptr) {
        throw sdlError("cannot open a window");
    }
    Size minimum = contentSize(ScreenMode::graphics, 1, options.aspect);
    SDL_SetWindowMinimumSize(window_, minimum.width, minimum.height);
    if (SDL_GetWindowSurface(window_) == nullptr) {
        throw sdlError("cannot draw in the window");
    }
}

SdlWindow::~SdlWindow() {
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

SdlWindow::Area SdlWindow::changedArea(const Screen& screen) const {
    Area area;
    int width = screen.width();
    for (int y = 0; y < Screen::height; ++y) {
        const std::uint8_t* now = &screen.pixels[static_cast<std::size_t>(y * width)];
        const std::uint8_t* before = &shown_[static_cast<std::size_t>(y * width)];
        auto [first, rest] = std::mismatch(now, now + width, before);
        if (first == now + width) {
            continue;
        }
        int last = width - 1;
        while (now[last] == before[last]) {
            --last;
        }
        area.add({static_cast<int>(first - now), y, last, y});
    }
    return area;
}

// The two bottom pixel rows of the cell at the text cursor, in screen pixels.
SdlWindow::Area SdlWindow::cursorCell(const Screen& screen) const {
    int column = std::clamp(screen.textColumn, 1, screen.columns());
    int row = std::clamp(screen.textRow, 1, 25);
    return {(column - 1) * 8, (row - 1) * 8 + 6, column * 8 - 1, row * 8 - 1};
}

// The window pixels that draw() takes from the area's screen pixels: the first window pixel
// of screen pixel n is the first whose own screen pixel, rounded down, is n. Blocks may differ
// in size by one where the scale is no whole number (4:3, or a window too small).
SDL_Rect SdlWindow::windowRect(const Screen& screen, const Area& area) const {
    auto firstOf = [](int n, int windowSize, int screenSize) {
        return (n * windowSize + screenSize - 1) / screenSize;
    };
    auto x = [&](int screenX) {
        return placement_.x + firstOf(screenX, placement_.width, screen.width());
    };
    auto y = [&](int screenY) {
        return placement_.y + firstOf(screenY, placement_.height, Screen::height);
    };
    int left = x(area.left);
    int top = y(area.top);
    return {left, top, x(area.right + 1) - left, y(area.bottom + 1) - top};
}

void SdlWindow::draw(SDL_Surface* surface, const Screen& screen, const Area& area, bool cursorOn) {
    std::array<Uint32, 4> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = options_.palette[i];
        colours[i] = SDL_MapRGB(surface->format, c.red, c.green, c.blue);
    }
    Area cursor = cursorOn ? cursorCell(screen) : Area{};
    auto colourAt = [&](int sx, int sy) {
        bool underCursor = !cursor.empty() && sx >= cursor.left && sx <= cursor.right &&
                           sy >= cursor.top && sy <= cursor.bottom;
        return colours[underCursor ? 3 : std::min<std::uint8_t>(screen.pixel(sx, sy), 3)];
    };
    SDL_Rect target = windowRect(screen, area);
    SDL_Rect clip{0, 0, surface->w, surface->h};
    SDL_Rect visible;
    if (SDL_IntersectRect(&target, &clip, &visible) == SDL_FALSE) {
        return;
    }
    if (surface->format->BytesPerPixel != 4) {
        // Rare formats: one filled block per screen pixel.
        for (int sy = area.top; sy <= area.bottom; ++sy) {
            for (int sx = area.left; sx <= area.right; ++sx) {
                SDL_Rect block = windowRect(screen, {sx, sy, sx, sy});
                SDL_FillRect(surface, &block, colourAt(sx, sy));
            }
        }
        return;
    }
    // Each window pixel takes the colour of the screen pixel it lies on.
    auto screenX = [&](int wx) {
        return std::min((wx - placement_.x) * screen.width() / placement_.width,
                        screen.width() - 1);
    };
    auto screenY = [&](int wy) {
        return std::min((wy - placement_.y) * Screen::height / placement_.height,
                        Screen::height - 1);
    };
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int wy = visible.y; wy < visible.y + visible.h; ++wy) {
        auto* row =
            reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(wy) * surface->pitch);
        int sy = screenY(wy);
        for (int wx = visible.x; wx < visible.x + visible.w; ++wx) {
            row[wx] = colourAt(screenX(wx), sy);
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
}

void SdlWindow::present(const Screen& screen, bool cursorOn, bool everything) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return; // minimised or between sizes; the next expose redraws
    }
    Placement placement = placeScreen({surface->w, surface->h}, screen.mode, options_.aspect);
    everything = everything || !drawnOnce_ || screen.mode != shownMode_ ||
                 !samePlacement(placement, placement_);
    placement_ = placement;
    Area area;
    if (everything) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        area = {0, 0, screen.width() - 1, Screen::height - 1};
    } else {
        area = changedArea(screen);
        area.add(shownCursor_);
    }
    Area cursor = cursorOn ? cursorCell(screen) : Area{};
    area.add(cursor);
    if (area.empty()) {
        return;
    }
    draw(surface, screen, area, cursorOn);
    if (everything) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect changed = windowRect(screen, area);
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    std::copy(screen.pixels.begin(), screen.pixels.end(), shown_.begin());
    shownMode_ = screen.mode;
    shownCursor_ = cursor;
    drawnOnce_ = true;
}

void SdlWindow::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setTitle(const std::string& utf8) {
    SDL_SetWindowTitle(window_, utf8.c_str());
}

} // namespace varnok::app
