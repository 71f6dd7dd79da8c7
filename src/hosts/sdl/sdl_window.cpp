#include "hosts/sdl/sdl_window.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "hosts/sdl/window_icon.hpp"
#include "hosts/sdl/window_manager.hpp"

namespace varnok::app {

namespace {

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The desktop's scale: the drawable's pixels per window pixel, or the display's density in
// quarter steps over 96 dots an inch, whichever is more; 1 at least. Before the window is
// made, the first display's density.
double desktopScaleOf(SDL_Window* window) {
    double scale = 1.0;
    int display = 0;
    if (window != nullptr) {
        int width = 0;
        int pixels = 0;
        SDL_GetWindowSize(window, &width, nullptr);
        SDL_GetWindowSizeInPixels(window, &pixels, nullptr);
        scale = width > 0 ? static_cast<double>(pixels) / width : 1.0;
        display = std::max(0, SDL_GetWindowDisplayIndex(window));
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        scale = std::max(scale, std::floor(dpi / 96.0 * 4 + 0.25) / 4);
    }
    return std::max(1.0, scale);
}

// The scale that fits the desktop's usable area, leaving room for the window's frame.
int desktopScale(bool aspect, bool panel, double desktop) {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            usable = {0, 0, mode.w, mode.h};
        }
    }
    constexpr int frame = 64;
    return largestFirstScale({usable.w - frame / 2, usable.h - frame}, aspect, panel, desktop);
}

bool samePlacement(const Placement& a, const Placement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Outside the screen's colours, so they never pass for the drawing.
constexpr SDL_Colour hoverColour{255, 214, 0, 255};
constexpr SDL_Colour dragColour{0, 230, 118, 255};

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
    // Straight to the display: a GL texture would wake a software GL's threads on every blink.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    panelWanted_ = options.panel;
    const double desktop = desktopScaleOf(nullptr);
    const int scale =
        options.scale > 0 ? options.scale : desktopScale(options.aspect, panelWanted_, desktop);
    const Size size = firstWindowSize(scale, options.aspect, panelWanted_, desktop);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("VARNOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (window_ == nullptr) {
        throw sdlError("cannot open a window");
    }
    setWindowIcon(window_);
    Size minimum = contentSize(ScreenMode::graphics, 1, options.aspect);
    SDL_SetWindowMinimumSize(window_, minimum.width, minimum.height);
    // The pointer shows where it points over the picture.
    cross_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (cross_ != nullptr) {
        SDL_SetCursor(cross_);
    }
    if (options.fullscreen) {
        toggleFullscreen();
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
        throw sdlError("cannot draw in the window");
    }
}

// Made at the panel's first frame, after the picture's: ImGui's start (its pointer shapes
// among others) does not hold up the first frame.
ImguiPanel& SdlWindow::panel() {
    if (panel_ == nullptr) {
        panel_ = std::make_unique<ImguiPanel>(window_, options_.palette);
    }
    return *panel_;
}

SdlWindow::~SdlWindow() {
    panel_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    for (SDL_Cursor* cursor : {cross_, arrow_}) {
        if (cursor != nullptr) {
            SDL_FreeCursor(cursor);
        }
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

// The outlines the panel model asks for, in the graphics screen's pixels.
SdlWindow::Outlines SdlWindow::outlinesOf(const Screen& screen, const PanelModel& panel) {
    Outlines outlines{};
    if (screen.mode != ScreenMode::graphics) {
        return outlines;
    }
    const auto area = [](const std::optional<ScreenRect>& rect) {
        if (!rect) {
            return PixelArea{};
        }
        return PixelArea{std::clamp(rect->left, 0, Screen::graphicsWidth - 1),
                         std::clamp(rect->top, 0, Screen::height - 1),
                         std::clamp(rect->right, 0, Screen::graphicsWidth - 1),
                         std::clamp(rect->bottom, 0, Screen::height - 1)};
    };
    outlines[0] = area(panel.readout.hoverOutline);
    outlines[1] = area(panel.readout.dragOutline);
    return outlines;
}

// A thin frame inside each outlined rectangle's window pixels, over what the screen shows.
void SdlWindow::drawOutlines(SDL_Surface* surface, const Outlines& outlines,
                             std::vector<SDL_Rect>& rects) const {
    const int thickness = std::max(1, placement_.width / Screen::graphicsWidth / 2);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].empty()) {
            continue;
        }
        const SDL_Colour c = i == 0 ? hoverColour : dragColour;
        const Uint32 colour = SDL_MapRGB(surface->format, c.r, c.g, c.b);
        const WindowRect r = map_.windowRect(outlines[i]);
        const int t = std::min({thickness, r.width / 2, r.height / 2});
        const SDL_Rect edges[] = {{r.x, r.y, r.width, t},
                                  {r.x, r.y + r.height - t, r.width, t},
                                  {r.x, r.y, t, r.height},
                                  {r.x + r.width - t, r.y, t, r.height}};
        for (const SDL_Rect& edge : edges) {
            SDL_FillRect(surface, &edge, colour);
        }
        rects.push_back({r.x, r.y, r.width, r.height});
    }
}

// Lays the window out for its size; true when that differs from the last, so everything is
// drawn again.
bool SdlWindow::relayout(const SDL_Surface& surface, const Screen& screen, bool everything) {
    if (everything || !drawnOnce_) {
        desktop_ = desktopScaleOf(window_); // a move to another display may change it
    }
    const WindowLayout layout =
        layoutWindow({surface.w, surface.h}, screen.mode, options_.aspect, panelWanted_, desktop_);
    everything = everything || !drawnOnce_ || screen.mode != shownMode_ ||
                 !samePlacement(layout.screen, layout_.screen) ||
                 !samePlacement(layout.panel, layout_.panel) || layout.side != layout_.side ||
                 layout.textPixels != layout_.textPixels;
    if (everything) {
        layout_ = layout;
        placement_ = layout.screen;
        map_.place(placement_, screen.width(), screen.mode == ScreenMode::text);
    }
    return everything;
}

// The screen's areas to draw: the cells that changed, those under the cursor where it was and
// is, and those under the outlines where they moved.
std::vector<PixelArea> SdlWindow::areasToDraw(const Screen& screen, const PixelArea& cursor,
                                              const Outlines& outlines) const {
    std::vector<PixelArea> extra{shownCursor_, cursor};
    if (outlines != shownOutlines_) {
        extra.insert(extra.end(), shownOutlines_.begin(), shownOutlines_.end());
        extra.insert(extra.end(), outlines.begin(), outlines.end());
    }
    return shown_.changedAreas(screen, extra);
}

SdlWindow::Drawn SdlWindow::present(const Screen& screen, bool cursorOn, bool everything,
                                    const PanelModel& panel) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return Drawn::nothing; // minimised or between sizes; the next expose redraws
    }
    everything = relayout(*surface, screen, everything);
    const PixelArea cursor = cursorOn ? cursorCell(screen) : PixelArea{};
    const Outlines outlines = outlinesOf(screen, panel);
    std::vector<PixelArea> areas;
    if (everything) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        areas.push_back({0, 0, screen.width() - 1, Screen::height - 1});
    } else {
        areas = areasToDraw(screen, cursor, outlines);
    }
    draw(surface, screen, areas, cursor);
    std::vector<SDL_Rect> rects;
    for (const PixelArea& area : areas) {
        WindowRect r = map_.windowRect(area);
        rects.push_back({r.x, r.y, r.width, r.height});
    }
    if (!areas.empty()) {
        drawOutlines(surface, outlines, rects);
    }
    // The engine gives a model that shows the same the revision of the one before.
    const bool modelChanged = panel.revision.value == 0 || panel.revision.value != shownModel_;
    // The panel's font is made at its first frame: the picture shows first, the panel a frame
    // later.
    const bool panelOwed = std::exchange(panelOwed_, !drawnOnce_);
    if (drawnOnce_ && layout_.side != PanelSide::none &&
        (everything || panelOwed || modelChanged || panelWantsFrame())) {
        if (const auto drawnPanel = this->panel().draw(surface, layout_, panel, modelChanged,
                                                       everything || panelOwed)) {
            rects.push_back(*drawnPanel);
        }
    }
    if (everything) {
        SDL_UpdateWindowSurface(window_);
        shown_.rememberAll(screen);
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        shown_.remember(screen, areas);
    }
    shownModel_ = panel.revision.value;
    shownMode_ = screen.mode;
    shownCursor_ = cursor;
    shownOutlines_ = outlines;
    drawnOnce_ = true;
    return everything ? Drawn::whole : rects.empty() ? Drawn::nothing : Drawn::part;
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

bool SdlWindow::panelAt(int x, int y) const {
    const Placement& p = layout_.panel;
    return layout_.side != PanelSide::none && x >= p.x && y >= p.y && x < p.x + p.width &&
           y < p.y + p.height;
}

void SdlWindow::pointerShapeAt(int x, int y) {
    const bool cross = screenPointAt(x, y).has_value();
    if (cross != crossShown_ && cross_ != nullptr && arrow_ != nullptr) {
        SDL_SetCursor(cross ? cross_ : arrow_);
        crossShown_ = cross;
    }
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
