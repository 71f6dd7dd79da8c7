#include "hosts/sdl/imgui_panel.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "hosts/sdl/panel_damage.hpp"
#include "hosts/sdl/panel_font.hpp"
#include "hosts/sdl/panel_view.hpp"

namespace varnok::app {

namespace {

// Frames a pointer event may take to settle (a hover, a click's press and release).
constexpr int settleFrames = 4;

// FNV-1a over what a frame draws, to tell a frame that changes nothing; eight bytes a step, as
// a frame's vertices run to hundreds of kilobytes.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            step(word);
        }
        for (; i < size; ++i) {
            step(bytes[i]);
        }
    }
    void step(std::uint64_t word) {
        value = (value ^ word) * 1099511628211ull;
        value ^= value >> 29; // the high bits of a word reach the low ones
    }
};

std::uint64_t hashOf(const ImDrawData& data) {
    Hash hash;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        hash.add(list.VtxBuffer.Data,
                 sizeof(ImDrawVert) * static_cast<std::size_t>(list.VtxBuffer.Size));
        hash.add(list.IdxBuffer.Data,
                 sizeof(ImDrawIdx) * static_cast<std::size_t>(list.IdxBuffer.Size));
        for (const ImDrawCmd& command : list.CmdBuffer) {
            hash.add(&command.ClipRect, sizeof(command.ClipRect));
            hash.add(&command.ElemCount, sizeof(command.ElemCount));
            hash.add(&command.IdxOffset, sizeof(command.IdxOffset));
            hash.add(&command.VtxOffset, sizeof(command.VtxOffset));
        }
    }
    return hash.value;
}

// The look of a tool window in the screen's colours: black behind, white text, cyan frames.
void styleFor(const Palette& colours, float text) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    const auto c = [&](int n, float alpha) {
        const Colour& k = colours[static_cast<std::size_t>(n)];
        return ImVec4(k.red / 255.0f, k.green / 255.0f, k.blue / 255.0f, alpha);
    };
    style.Colors[ImGuiCol_WindowBg] = c(0, 1);
    style.Colors[ImGuiCol_ChildBg] = c(0, 0);
    style.Colors[ImGuiCol_PopupBg] = c(0, 1);
    style.Colors[ImGuiCol_Text] = c(3, 1);
    style.Colors[ImGuiCol_Border] = c(1, 0.6f);
    style.Colors[ImGuiCol_Button] = c(1, 0.25f);
    style.Colors[ImGuiCol_ButtonHovered] = c(1, 0.45f);
    style.Colors[ImGuiCol_ButtonActive] = c(2, 0.6f);
    style.Colors[ImGuiCol_Header] = c(1, 0.25f);
    style.Colors[ImGuiCol_HeaderHovered] = c(1, 0.45f);
    style.Colors[ImGuiCol_HeaderActive] = c(2, 0.6f);
    style.Colors[ImGuiCol_TableHeaderBg] = c(1, 0.3f);
    style.Colors[ImGuiCol_ScrollbarGrab] = c(1, 0.5f);
    style.PopupBorderSize = 1;
    style.WindowBorderSize = 0;
    style.ScaleAllSizes(text / 13.0f);
    ImGui::GetStyle() = style;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// The panel pixels where the readout's old and new lines differ (a pixel more each way for the
// rasteriser's rounding), kept within its own band and clip, where nothing else is drawn; a
// box for each run of changed glyphs, so that the glyphs between keep their pixels.
std::vector<SDL_Rect> readoutAreas(const ReadoutPlace& old, const ReadoutPlace& now) {
    std::vector<SDL_Rect> areas;
    for (const ImVec4& changed : changedTriangles(old.triangles, now.triangles)) {
        const float left = std::max(std::floor(changed.x) - 1, now.clip.x);
        const float right = std::min(std::ceil(changed.z) + 1, now.clip.z);
        const float top = std::max({std::floor(changed.y) - 1, now.clip.y, now.start.y});
        const float bottom = std::min({std::ceil(changed.w) + 1, now.clip.w, now.bottom});
        if (right <= left || bottom <= top) {
            continue;
        }
        SDL_Rect area{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top)};
        // Boxes that meet become one: a glyph's two triangles, the glyphs of a changed word.
        for (auto other = areas.begin(); other != areas.end();) {
            if (SDL_HasIntersection(&area, &*other) == SDL_TRUE) {
                area = unite(area, *other);
                other = areas.erase(other);
            } else {
                ++other;
            }
        }
        areas.push_back(area);
    }
    return areas;
}

// The triangles and commands of draw data, to draw it once for each of several boxes.
struct DrawnCommands {
    std::vector<ImVector<ImDrawIdx>> indices;
    std::vector<ImVector<ImDrawCmd>> commands;
    explicit DrawnCommands(const ImDrawData& data) {
        for (int n = 0; n < data.CmdListsCount; ++n) {
            indices.push_back(data.CmdLists[n]->IdxBuffer);
            commands.push_back(data.CmdLists[n]->CmdBuffer);
        }
    }
    void restore(ImDrawData& data) const {
        for (int n = 0; n < data.CmdListsCount; ++n) {
            data.CmdLists[n]->IdxBuffer = indices[static_cast<std::size_t>(n)];
            data.CmdLists[n]->CmdBuffer = commands[static_cast<std::size_t>(n)];
        }
    }
};

PanelLook lookFor(const WindowLayout& layout, const Palette& colours) {
    PanelLook look;
    look.colours = colours;
    look.width = static_cast<float>(layout.panel.width);
    look.height = static_cast<float>(layout.panel.height);
    look.text = static_cast<float>(layout.textPixels);
    look.twoColumns =
        layout.side == PanelSide::below && layout.panel.width >= 36 * layout.textPixels;
    return look;
}

} // namespace

ImguiPanel::ImguiPanel(SDL_Window* window, const Palette& colours) : colours_(colours) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the panel is kept between runs
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange; // the window sets the pointer
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
        throw std::runtime_error("cannot set up the panel");
    }
}

ImguiPanel::~ImguiPanel() {
    if (renderer_ != nullptr) {
        ImGui_ImplSDLRenderer_Shutdown();
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    ImGui_ImplSDL2_Shutdown();
    if (readoutContext_ != nullptr) {
        ImGui::DestroyContext(readoutContext_);
        ImGui::SetCurrentContext(context_);
    }
    ImGui::DestroyContext(context_);
}

void ImguiPanel::pointerAt(std::optional<SDL_Point> at) {
    pointer_ = at;
    settling_ = settleFrames;
    extraFrames_ = 0;
}

void ImguiPanel::button(int which, bool down) {
    if (which < 0 || which > 1) {
        return;
    }
    const auto i = static_cast<std::size_t>(which);
    held_[i] = down;
    clicked_[i] = clicked_[i] || down;
    buttonsMoved_ = true;
    settling_ = settleFrames;
    extraFrames_ = 0;
}

void ImguiPanel::wheel(float notches) {
    wheel_ += notches;
    settling_ = settleFrames;
    extraFrames_ = 0;
}

bool ImguiPanel::keyboard(const SDL_Event& event) {
    if (!ImGui::GetIO().WantTextInput) {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    settling_ = settleFrames;
    extraFrames_ = 0;
    return true;
}

// The panel's own surface in the window's pixel format, and a software renderer on it.
void ImguiPanel::fitSurface(SDL_Surface* window, const Placement& panel) {
    if (surface_ != nullptr && surface_->w == panel.width && surface_->h == panel.height &&
        surface_->format->format == window->format->format) {
        return;
    }
    if (renderer_ != nullptr) {
        ImGui_ImplSDLRenderer_Shutdown();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, panel.width, panel.height, 32, window->format->format);
    if (surface_ == nullptr) {
        throw std::runtime_error(std::string("cannot draw the panel: ") + SDL_GetError());
    }
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("cannot draw the panel: ") + SDL_GetError());
    }
    ImGui_ImplSDLRenderer_Init(renderer_);
    shownHash_ = 0;
    shown_.clear();
    stale_.reset();
    strips_.clear();
}

// The atlas is made again only when the text size changes.
void ImguiPanel::fitFont(int pixels) {
    if (pixels == fontPixels_) {
        return;
    }
    fontPixels_ = pixels;
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    if (!loadPanelFont(*ImGui::GetIO().Fonts, static_cast<float>(pixels)) && !fontMissingTold_) {
        std::fprintf(stderr,
                     "varnok: the panel's font %s is missing (package fonts-dejavu-core): "
                     "ImGui's own font is used\n",
                     panelFontPath());
        fontMissingTold_ = true;
    }
    styleFor(colours_, static_cast<float>(pixels));
    shownHash_ = 0;
    shown_.clear();
    stale_.reset();
    strips_.clear();
}

void ImguiPanel::frame(const WindowLayout& layout, const PanelModel& model) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui's display is the panel alone: popups and tooltips stay inside it.
    ImGuiIO& io = ImGui::GetIO();
    const Placement& p = layout.panel;
    io.DisplaySize = {static_cast<float>(p.width), static_cast<float>(p.height)};
    io.DisplayFramebufferScale = {1, 1};
    io.MousePos = pointer_ ? ImVec2(static_cast<float>(pointer_->x - p.x),
                                    static_cast<float>(pointer_->y - p.y))
                           : ImVec2(-FLT_MAX, -FLT_MAX);
    for (std::size_t i = 0; i < held_.size(); ++i) {
        io.MouseDown[i] = held_[i] || clicked_[i];
        clicked_[i] = false;
    }
    io.MouseWheel = wheel_;
    wheel_ = 0;
    buttonsMoved_ = false;
    ImGui::NewFrame();
    actions_.targets.clear();
    readoutPlace_ = {};
    showPanel(model, lookFor(layout, colours_), actions_, &readoutPlace_);
    ImGui::Render();
    if (!laidOut_ || model.revision.value == 0 ||
        laidOut_->revision.value != model.revision.value) {
        laidOut_ = model;
    }
    for (PanelTarget& target : actions_.targets) {
        target.x += p.x; // in the window's pixels
        target.y += p.y;
    }
}

bool ImguiPanel::pointerOnPanel(const WindowLayout& layout) const {
    const Placement& p = layout.panel;
    return pointer_ && pointer_->x >= p.x && pointer_->y >= p.y && pointer_->x < p.x + p.width &&
           pointer_->y < p.y + p.height;
}

// Only the readout's lines changed, the panel settled and nothing of ImGui's own (a hover, a
// popup, a text field) stands where they are: the readout may be laid out alone.
bool ImguiPanel::readoutAloneMayDo(const WindowLayout& layout, const PanelModel& model) const {
    return readoutPlace_.known && !shown_.empty() && settling_ == 0 && !buttonsMoved_ &&
           !pointerOnPanel(layout) && laidOut_ && !ImGui::GetIO().WantTextInput &&
           ImGui::GetCurrentContext()->OpenPopupStack.Size == 0 && sameOutsideLaidOut(model);
}

// The engine's outside revision tells it at once; a model another making showed the same in is
// compared.
bool ImguiPanel::sameOutsideLaidOut(const PanelModel& model) const {
    return laidOut_ &&
           ((model.outside.value != 0 && model.outside.value == laidOut_->outside.value) ||
            sameOutsideReadout(model, *laidOut_));
}

// A frame of the readout's own context; its draw data, or none when the readout no longer fits
// where it stood.
ImDrawData* ImguiPanel::readoutFrame(const WindowLayout& layout, const PanelModel& model,
                                     ReadoutPlace& now) {
    const ImGuiStyle style = ImGui::GetStyle();
    if (readoutContext_ == nullptr) {
        readoutContext_ = ImGui::CreateContext(ImGui::GetIO().Fonts);
        ImGui::SetCurrentContext(readoutContext_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    }
    ImGui::SetCurrentContext(readoutContext_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(layout.panel.width),
                      static_cast<float>(layout.panel.height)};
    io.DeltaTime = 1.0f / 60;
    io.MousePos = {-FLT_MAX, -FLT_MAX};
    ImGui::GetStyle() = style;
    ImGui::NewFrame();
    const bool fits = showReadoutAlone(model, lookFor(layout, colours_), readoutPlace_, now);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui::SetCurrentContext(context_);
    return fits ? data : nullptr;
}

// False when the whole panel must be laid out; else `drawn` is the window rectangle drawn, if
// the readout drew anything.
bool ImguiPanel::drawReadoutAlone(SDL_Surface* window, const WindowLayout& layout,
                                  const PanelModel& model, std::optional<SDL_Rect>& drawn) {
    ReadoutPlace now;
    ImDrawData* data = readoutFrame(layout, model, now);
    if (data == nullptr) {
        return false;
    }
    const std::vector<SDL_Rect> areas = readoutAreas(readoutPlace_, now);
    readoutPlace_ = now;
    drawn.reset();
    const DrawnCommands all(*data);
    for (const SDL_Rect& area : areas) {
        all.restore(*data);
        renderStrip(*data, window, layout.panel, area);
        stale_ = stale_ ? unite(*stale_, area) : area;
        const SDL_Rect inWindow{layout.panel.x + area.x, layout.panel.y + area.y, area.w, area.h};
        drawn = drawn ? unite(*drawn, inWindow) : inWindow;
    }
    return true;
}

// Draws the draw data within `area` of the panel, over the panel's background, and copies that
// area into the window.
void ImguiPanel::render(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                        const SDL_Rect& area) {
    clipTo(data, area); // only the area is drawn again; the rest shows as it is
    renderClipped(data, window, panel, area);
}

void ImguiPanel::renderClipped(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                               const SDL_Rect& area) {
    SDL_SetRenderDrawColor(renderer_, colours_[0].red, colours_[0].green, colours_[0].blue, 255);
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    ImGui_ImplSDLRenderer_RenderDrawData(&data);
    SDL_RenderFlush(renderer_);
    copyToWindow(window, panel, area);
}

void ImguiPanel::copyToWindow(SDL_Surface* window, const Placement& panel, const SDL_Rect& area) {
    SDL_Rect from = area;
    SDL_Rect to{panel.x + area.x, panel.y + area.y, area.w, area.h};
    SDL_BlitSurface(surface_, &from, window, &to);
}

// As render, but the pixels of an area drawn before from the same are copied from its strip.
void ImguiPanel::renderStrip(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                             const SDL_Rect& area) {
    const bool inside = area.x >= 0 && area.y >= 0 && area.x + area.w <= surface_->w &&
                        area.y + area.h <= surface_->h;
    if (!inside || area.w * area.h > PanelStrips::largest) {
        render(data, window, panel, area);
        return;
    }
    clipTo(data, area);
    std::vector<std::uint32_t> key = stripKey(data, area);
    if (const std::vector<std::uint32_t>* pixels = strips_.find(key)) {
        putStrip(*surface_, area, *pixels);
        copyToWindow(window, panel, area);
        return;
    }
    renderClipped(data, window, panel, area);
    strips_.keep(std::move(key), stripOf(*surface_, area));
}

std::optional<SDL_Rect> ImguiPanel::draw(SDL_Surface* window, const WindowLayout& layout,
                                         const PanelModel& model, bool changed, bool everything) {
    if (layout.side == PanelSide::none) {
        settling_ = 0;
        return std::nullopt;
    }
    const bool moved = layout.panel.x != placed_.x || layout.panel.y != placed_.y;
    fitSurface(window, layout.panel);
    fitFont(layout.textPixels);
    placed_ = layout.panel;
    std::optional<SDL_Rect> readoutDrawn;
    if (changed && !everything && !moved && readoutAloneMayDo(layout, model) &&
        drawReadoutAlone(window, layout, model, readoutDrawn)) {
        return readoutDrawn;
    }
    return drawWhole(window, layout, model, changed, everything || moved);
}

// Whether a box of changed panel pixels lies in the readout's band (a pixel more for the
// rounding).
bool ImguiPanel::inReadout(const SDL_Rect& box) const {
    const ReadoutPlace& r = readoutPlace_;
    return r.known && static_cast<float>(box.x) >= r.clip.x - 1 &&
           static_cast<float>(box.y) >= r.start.y - 1 &&
           static_cast<float>(box.x + box.w) <= r.clip.z + 1 &&
           static_cast<float>(box.y + box.h) <= r.bottom + 1;
}

// The whole panel laid out; drawn where it differs from the frame shown (whole: `everything`).
std::optional<SDL_Rect> ImguiPanel::drawWhole(SDL_Surface* window, const WindowLayout& layout,
                                              const PanelModel& model, bool changed,
                                              bool everything) {
    const bool pressed = buttonsMoved_;
    if (changed || everything) {
        extraFrames_ = 0;
    }
    // A frame that changes only the readout's words, in as many lines, with no pointer on the
    // panel, owes no look more: nothing else moved (else keys typed while a look is owed would
    // keep laying out the whole panel).
    const bool readoutWords = changed && !everything && laidOut_ && readoutPlace_.known &&
                              !pointerOnPanel(layout) && sameOutsideLaidOut(model);
    const float readoutBottom = readoutPlace_.bottom;
    frame(layout, model);
    settling_ = std::max(0, settling_ - 1);
    const std::uint64_t hash = hashOf(*ImGui::GetDrawData());
    const bool same = hash == shownHash_ && !everything;
    if (same) {
        if (!pressed) {
            settling_ = 0; // it has settled: no frame until the next change
        }
        if (!stale_) {
            return std::nullopt;
        }
    }
    ImDrawData& data = *ImGui::GetDrawData();
    const int width = layout.panel.width;
    const int height = layout.panel.height;
    std::optional<SDL_Rect> box;
    if (same) {
        box = stale_; // the frame is the one shown but where the readout alone was drawn
    } else if (!everything && !shown_.empty()) {
        box = changedBox(shown_, data, width, height);
    }
    const bool settled =
        readoutWords && box && inReadout(*box) && readoutPlace_.bottom == readoutBottom;
    if (!same && !settled && extraFrames_ < settleFrames) {
        // A changed frame may change the next (a hover opening a tooltip): look once more, a few
        // times at most, so that nothing keeps the window drawing.
        ++extraFrames_;
        settling_ = std::max(settling_, 1);
    }
    if (box && stale_) {
        box = unite(*box, *stale_);
    }
    stale_.reset();
    shown_ = drawnFrame(data);
    const SDL_Rect area = box.value_or(SDL_Rect{0, 0, width, height});
    render(data, window, layout.panel, area);
    shownHash_ = hash;
    return SDL_Rect{layout.panel.x + area.x, layout.panel.y + area.y, area.w, area.h};
}

std::vector<PanelAction> ImguiPanel::takeClicks() {
    std::vector<PanelAction> taken;
    taken.swap(actions_.clicked);
    return taken;
}

} // namespace varnok::app
