#include "hosts/sdl/sdl_window.hpp"

#include "hosts/sdl/window_manager.hpp"
#include <array>

#include <algorithm>
#include <stdexcept>

namespace varnok::app {

namespace {

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The scale that fits the desktop's usable area, leaving room for the window's frame.
int desktopScale(bool aspect, bool panel) {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            usable = {0, 0, mode.w, mode.h};
        }
    }
    constexpr int frame = 64;
    return largestFirstScale({usable.w - frame / 2, usable.h - frame}, aspect, panel);
}

bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
    // Straight to the display: a GL texture would wake a software GL's threads on every blink.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    panelWanted_ = options.panel;
    int scale = options.scale > 0 ? options.scale : desktopScale(options.aspect, panelWanted_);
    Size size = firstWindowSize(scale, options.aspect, panelWanted_);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("VARNOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (window_ == nullptr) {
        throw sdlError("cannot open a window");
    }
    Size minimum = contentSize(ScreenMode::graphics, 1, options.aspect);
    SDL_SetWindowMinimumSize(window_, minimum.width, minimum.height);
    // The pointer shows where it points over the picture.
    cursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    if (cursor_ != nullptr) {
        SDL_SetCursor(cursor_);
    }
    if (options.fullscreen) {
        toggleFullscreen();
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
        throw sdlError("cannot draw in the window");
    }
}

SdlWindow::~SdlWindow() {
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (cursor_ != nullptr) {
        SDL_FreeCursor(cursor_);
    }
}

// The two bottom pixel rows of the cell at the text cursor, in screen pixels.
PixelArea SdlWindow::cursorCell(const Screen& screen) const {
    int column = std::clamp(screen.textColumn, 1, screen.columns());
    int row = std::clamp(screen.textRow, 1, 25);
    return {(column - 1) * 8, (row - 1) * 8 + 6, column * 8 - 1, row * 8 - 1};
}

void SdlWindow::draw(SDL_Surface* surface, const Screen& screen,
                     const std::vector<PixelArea>& areas, const PixelArea& cursor) {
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

SdlWindow::Drawn SdlWindow::present(const Screen& screen, bool cursorOn, bool everything,
                                    const PanelModel& panel) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return Drawn::nothing; // minimised or between sizes; the next expose redraws
    }
    WindowLayout layout =
        layoutWindow({surface->w, surface->h}, screen.mode, options_.aspect, panelWanted_);
    everything = everything || !drawnOnce_ || screen.mode != shownMode_ ||
                 !samePlacement(layout.screen, layout_.screen) ||
                 !samePlacement(layout.panel, layout_.panel) || layout.side != layout_.side;
    if (everything) {
        layout_ = layout;
        placement_ = layout.screen;
        map_.place(placement_, screen.width(), screen.mode == ScreenMode::text);
    }
    PixelArea cursor = cursorOn ? cursorCell(screen) : PixelArea{};
    std::vector<PixelArea> areas;
    if (everything) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        areas.push_back({0, 0, screen.width() - 1, Screen::height - 1});
    } else {
        areas = shown_.changedAreas(screen, {shownCursor_, cursor});
    }
    draw(surface, screen, areas, cursor);
    std::vector<SDL_Rect> rects;
    for (const PixelArea& area : areas) {
        WindowRect r = map_.windowRect(area);
        rects.push_back({r.x, r.y, r.width, r.height});
    }
    if (layout_.side != PanelSide::none && (everything || !(panel == shownModel_))) {
        drawPanel(surface, panel);
        rects.push_back(
            {layout_.panel.x, layout_.panel.y, layout_.panel.width, layout_.panel.height});
        shownModel_ = panel;
    }
    if (everything) {
        SDL_UpdateWindowSurface(window_);
        shown_.rememberAll(screen);
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        shown_.remember(screen, areas);
    }
    shownMode_ = screen.mode;
    shownCursor_ = cursor;
    drawnOnce_ = true;
    return everything ? Drawn::whole : rects.empty() ? Drawn::nothing : Drawn::part;
}

// The panel's picture, each of its pixels a block of the panel's scale.
void SdlWindow::drawPanel(SDL_Surface* surface, const PanelModel& panel) {
    shownPanel_ = app::drawPanel(panel, layout_.side, layout_.panelPixels);
    const int k = layout_.panelScale;
    std::array<Uint32, 4> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = options_.palette[i];
        colours[i] = SDL_MapRGB(surface->format, c.red, c.green, c.blue);
    }
    SDL_Rect all{layout_.panel.x, layout_.panel.y, layout_.panel.width, layout_.panel.height};
    SDL_FillRect(surface, &all, colours[0]);
    const Size size = shownPanel_.size;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width;) {
            const std::uint8_t colour = shownPanel_.at(x, y);
            int end = x + 1;
            while (end < size.width && shownPanel_.at(end, y) == colour) {
                ++end;
            }
            if (colour != 0) {
                SDL_Rect run{layout_.panel.x + x * k, layout_.panel.y + y * k, (end - x) * k, k};
                SDL_FillRect(surface, &run, colours[colour & 3u]);
            }
            x = end;
        }
    }
}

std::optional<ScreenPoint> SdlWindow::screenPointAt(int x, int y) const {
    const Placement& p = placement_;
    if (!drawnOnce_ || shownMode_ != ScreenMode::graphics || p.width <= 0 || p.height <= 0 ||
        x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height) {
        return std::nullopt;
    }
    return ScreenPoint{(x - p.x) * Screen::graphicsWidth / p.width,
                       (y - p.y) * Screen::height / p.height};
}

std::optional<int> SdlWindow::panelEntryAt(int x, int y) const {
    const int k = layout_.panelScale;
    if (layout_.side == PanelSide::none || k <= 0) {
        return std::nullopt;
    }
    const int px = (x - layout_.panel.x) / k;
    const int py = (y - layout_.panel.y) / k;
    if (x < layout_.panel.x || y < layout_.panel.y || px >= shownPanel_.size.width ||
        py >= shownPanel_.size.height) {
        return std::nullopt;
    }
    for (const PanelPicture::Entry& entry : shownPanel_.entries) {
        if (px >= entry.left && px < entry.right && py >= entry.top && py < entry.bottom) {
            return entry.entry;
        }
    }
    return std::nullopt;
}

bool SdlWindow::fullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    if (covering_) {
        uncoverDisplay();
    } else if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
    } else if (!windowManagerRuns(window_)) {
        coverDisplay();
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void SdlWindow::coverDisplay() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    covering_ = true;
}

void SdlWindow::uncoverDisplay() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    covering_ = false;
}

void SdlWindow::togglePanel() {
    panelWanted_ = !panelWanted_;
}

void SdlWindow::setTitle(const std::string& utf8) {
    SDL_SetWindowTitle(window_, utf8.c_str());
}

} // namespace varnok::app
