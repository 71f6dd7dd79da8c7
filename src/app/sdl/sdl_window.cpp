/*
 * Opens an SDL window and keeps its surface in step with the emulated screen. Each call of present
 * works out where the screen lies in the surface, asks the remembered frame which cells differ,
 * draws those through the frame map and sends just their rectangles to the display. The remembered
 * frame, mode, cursor and placement must describe what was last drawn, so they are updated
 * together after drawing. A change of mode or placement makes them useless for comparison and
 * leads to a full redraw.
 */
#include "app/sdl/sdl_window.hpp"

#include <algorithm>
#include <stdexcept>

namespace varnok::app {

namespace {

// SDL keeps only its latest error message, so this has to be called before another SDL call can
// replace it.
std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The scale that fits the desktop's usable area, leaving room for the window's frame.
int desktopScale(bool aspect) {
    // Used when neither the usable bounds nor the desktop mode can be had.
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            usable = {0, 0, mode.w, mode.h};
        }
    }
    constexpr int frame = 64;
    // Half the allowance comes off the width and all of it off the height: 1024 x 768 leaves 992 x
    // 704 for the picture.
    return largestScaleFitting({usable.w - frame / 2, usable.h - frame}, aspect);
}

// Position counts as well as size: a picture that only moved still needs its border and blocks
// redrawn.
bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
    // Straight to the display: a GL texture would wake a software GL's threads on every blink.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A scale of zero or less asks for the largest one that fits the desktop.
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

// The two bottom pixel rows of the cell at the text cursor, in screen pixels.
PixelArea SdlWindow::cursorCell(const Screen& screen) const {
    // Clamped because the resulting area is later used as an index into the cell and block tables.
    // Column 1, row 1 gives x 0 to 7 and y 6 to 7.
    int column = std::clamp(screen.textColumn, 1, screen.columns());
    int row = std::clamp(screen.textRow, 1, 25);
    return {(column - 1) * 8, (row - 1) * 8 + 6, column * 8 - 1, row * 8 - 1};
}

void SdlWindow::draw(SDL_Surface* surface, const Screen& screen,
                     const std::vector<PixelArea>& areas, const PixelArea& cursor) {
    // Mapped anew for each draw, as the pixel values depend on the format of the surface passed
    // in.
    WindowColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = options_.palette[i];
        colours[i] = SDL_MapRGB(surface->format, c.red, c.green, c.blue);
    }
    if (surface->format->BytesPerPixel != 4) {
        // Rare formats: one filled block per screen pixel.
        for (const PixelArea& area : areas) {
            for (int sy = area.top; sy <= area.bottom; ++sy) {
                for (int sx = area.left; sx <= area.right; ++sx) {
                    WindowRect r = map_.windowRect({sx, sy, sx, sy});
                    SDL_Rect block{r.x, r.y, r.width, r.height};
                    // The cursor replaces the pixel's own colour with entry 3, and larger pixel
                    // values are held to that last entry.
                    int colour =
                        cursor.contains(sx, sy) ? 3 : std::min<int>(screen.pixel(sx, sy), 3);
                    SDL_FillRect(surface, &block, colours[static_cast<std::size_t>(colour)]);
                }
            }
        }
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    for (const PixelArea& area : areas) {
        map_.draw(static_cast<std::uint32_t*>(surface->pixels), surface->pitch,
                  {surface->w, surface->h}, screen, area, colours, cursor);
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
    // The remembered frame can be compared only at the same width and with the same block
    // positions, so a new mode or placement, like the first call, forces a full draw.
    everything = everything || !drawnOnce_ || screen.mode != shownMode_ ||
                 !samePlacement(placement, placement_);
    if (everything) {
        placement_ = placement;
        // Must come before drawing or windowRect, which read the block positions set here.
        map_.place(placement, screen.width());
    }
    PixelArea cursor = cursorOn ? cursorCell(screen) : PixelArea{};
    std::vector<PixelArea> areas;
    if (everything) {
        // Blackens the border around the picture too, which no screen area covers.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        areas.push_back({0, 0, screen.width() - 1, Screen::height - 1});
    } else {
        // The cursor is not part of the screen's pixels, so a blink or a move would go unnoticed
        // by the comparison. Passing the old area erases it there, and passing the new one draws
        // it.
        areas = shown_.changedAreas(screen, {shownCursor_, cursor});
    }
    // The saved state still holds here, since a cursor shown before or wanted now would have
    // produced an area.
    if (areas.empty()) {
        return;
    }
    draw(surface, screen, areas, cursor);
    if (everything) {
        SDL_UpdateWindowSurface(window_);
        shown_.rememberAll(screen);
    } else {
        std::vector<SDL_Rect> rects;
        for (const PixelArea& area : areas) {
            WindowRect r = map_.windowRect(area);
            rects.push_back({r.x, r.y, r.width, r.height});
        }
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        shown_.remember(screen, areas);
    }
    shownMode_ = screen.mode;
    shownCursor_ = cursor;
    drawnOnce_ = true;
}

void SdlWindow::toggleFullscreen() {
    // The desktop flag includes SDL's plain fullscreen bit, so the test is true for either kind of
    // fullscreen.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setTitle(const std::string& utf8) {
    SDL_SetWindowTitle(window_, utf8.c_str());
}

} // namespace varnok::app
