#include "hosts/sdl/imgui_panel.hpp"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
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
    PanelLook look;
    look.colours = colours_;
    look.width = io.DisplaySize.x;
    look.height = io.DisplaySize.y;
    look.text = static_cast<float>(layout.textPixels);
    look.twoColumns = layout.side == PanelSide::below && p.width >= 36 * layout.textPixels;
    actions_.targets.clear();
    showPanel(model, look, actions_);
    ImGui::Render();
    for (PanelTarget& target : actions_.targets) {
        target.x += p.x; // in the window's pixels
        target.y += p.y;
    }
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
    const bool pressed = buttonsMoved_;
    if (changed || everything) {
        extraFrames_ = 0;
    }
    frame(layout, model);
    settling_ = std::max(0, settling_ - 1);
    const std::uint64_t hash = hashOf(*ImGui::GetDrawData());
    if (hash == shownHash_ && !everything && !moved) {
        if (!pressed) {
            settling_ = 0; // it has settled: no frame until the next change
        }
        return std::nullopt;
    }
    // A changed frame may change the next (a hover opening a tooltip): look once more, a few
    // times at most, so that nothing keeps the window drawing.
    if (extraFrames_ < settleFrames) {
        ++extraFrames_;
        settling_ = std::max(settling_, 1);
    }
    ImDrawData& data = *ImGui::GetDrawData();
    const int width = layout.panel.width;
    const int height = layout.panel.height;
    std::optional<SDL_Rect> box;
    if (!everything && !moved && !shown_.empty()) {
        box = changedBox(shown_, data, width, height);
    }
    shown_ = drawnFrame(data);
    const SDL_Rect area = box.value_or(SDL_Rect{0, 0, width, height});
    if (box) {
        clipTo(data, area); // only the box is drawn again; the rest shows as it is
    }
    SDL_SetRenderDrawColor(renderer_, colours_[0].red, colours_[0].green, colours_[0].blue, 255);
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    ImGui_ImplSDLRenderer_RenderDrawData(&data);
    SDL_RenderFlush(renderer_);
    SDL_Rect from = area;
    SDL_Rect to{layout.panel.x + area.x, layout.panel.y + area.y, area.w, area.h};
    SDL_BlitSurface(surface_, &from, window, &to);
    shownHash_ = hash;
    return SDL_Rect{layout.panel.x + area.x, layout.panel.y + area.y, area.w, area.h};
}

std::vector<PanelAction> ImguiPanel::takeClicks() {
    std::vector<PanelAction> taken;
    taken.swap(actions_.clicked);
    return taken;
}

} // namespace varnok::app
