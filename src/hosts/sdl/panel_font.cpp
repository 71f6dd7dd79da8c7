/*
 * Replaces the atlas's fonts with one at the asked size, read from a path fixed at build time, or
 * with ImGui's built-in font when that file cannot be used.
 */
#include "hosts/sdl/panel_font.hpp"

#include <imgui.h>

#include <filesystem>
#include <system_error>

#ifndef VARNOK_PANEL_FONT
#define VARNOK_PANEL_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace varnok::app {

namespace {

// Latin, Greek, punctuation, arrows, mathematics, box drawing, blocks and the shapes: what the
// code page's characters become.
constexpr ImWchar ranges[] = {
    0x0020, 0x00FF, 0x0190, 0x0192, 0x0393, 0x03C9, 0x2000, 0x207F, 0x20A7, 0x20A7, 0x2190,
    0x21FF, 0x2200, 0x22FF, 0x2302, 0x2321, 0x2500, 0x25FF, 0x263A, 0x266B, 0,
};

} // namespace

const char* panelFontPath() {
    return VARNOK_PANEL_FONT;
}

bool loadPanelFont(ImFontAtlas& atlas, float pixels) {
    atlas.Clear();
    std::error_code error;
    if (std::filesystem::is_regular_file(panelFontPath(), error)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        // ImGui keeps the pointer to ranges until the atlas is built, so the table has to outlive
        // this call; a null result falls through to the built-in font.
        if (atlas.AddFontFromFileTTF(panelFontPath(), pixels, &config, ranges) != nullptr) {
            return true;
        }
    }
    ImFontConfig fallback;
    fallback.SizePixels = pixels;
    atlas.AddFontDefault(&fallback);
    return false;
}

} // namespace varnok::app
