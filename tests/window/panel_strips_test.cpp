// The readout's strips are copied in place of drawing only when the renderer would draw exactly
// them: the key tells apart every input of the drawing, the cache hands back what it kept and
// lets the least used go, and a strip goes back where it was taken.

#include "hosts/sdl/panel_strips.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace varnok::app {
namespace {

// A glyph's quad as ImGui draws it: two triangles of one command in one list.
struct Drawn {
    // No shared data is passed: the buffers are filled by hand below, not through ImGui's drawing
    // calls.
    ImDrawList list{nullptr};
    // The list and data point into this very object, so a copied Drawn would still draw from the
    // one it was copied from. Build a new one instead.
    ImDrawList* lists[1] = {&list};
    ImDrawData data;
    Drawn() {
        const ImU32 white = IM_COL32(255, 255, 255, 255);
        list.VtxBuffer.push_back({{10, 4}, {0.0f, 0.0f}, white});
        list.VtxBuffer.push_back({{18, 4}, {0.5f, 0.0f}, white});
        list.VtxBuffer.push_back({{18, 20}, {0.5f, 1.0f}, white});
        list.VtxBuffer.push_back({{10, 20}, {0.0f, 1.0f}, white});
        // Both triangles share the diagonal from vertex 0 to vertex 2.
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            list.IdxBuffer.push_back(static_cast<ImDrawIdx>(i));
        }
        ImDrawCmd command;
        command.ClipRect = {8, 2, 20, 22};
        command.TextureId = reinterpret_cast<ImTextureID>(std::uintptr_t{0x1234});
        command.ElemCount = 6;
        list.CmdBuffer.push_back(command);
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
    }
};

// The same rectangle as the command's ClipRect, which holds two corners instead of a size: 8 + 12
// = 20 and 2 + 20 = 22.
constexpr SDL_Rect area{8, 2, 12, 20};

TEST(PanelStrips, TheKeyTellsApartAllThatTheRendererDrawsFrom) {
    const Drawn base;
    const std::vector<std::uint32_t> key = stripKey(base.data, area);
    struct Case {
        // Printed when the case fails, as the loop below gives no other sign of which one it was.
        const char* what;
        std::function<void(Drawn&, SDL_Rect&)> change;
        // Whether the key must still equal the unchanged drawing's key.
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](Drawn&, SDL_Rect&) {}, true},
        {"a command culled whole",
         [](Drawn& d, SDL_Rect&) {
             // A command without elements draws nothing, so neither its presence nor its different
             // texture may reach the key.
             ImDrawCmd culled = d.list.CmdBuffer[0];
             culled.ElemCount = 0;
             culled.TextureId = nullptr;
             d.list.CmdBuffer.push_back(culled);
         },
         true},
        {"a vertex a pixel over", [](Drawn& d, SDL_Rect&) { d.list.VtxBuffer[1].pos.x += 1; },
         false},
        {"a vertex a fraction over",
         [](Drawn& d, SDL_Rect&) { d.list.VtxBuffer[2].pos.y += 0.25f; }, false},
        {"the texture's corner", [](Drawn& d, SDL_Rect&) { d.list.VtxBuffer[3].uv.x = 0.125f; },
         false},
        {"the colour",
         [](Drawn& d, SDL_Rect&) { d.list.VtxBuffer[0].col = IM_COL32(255, 0, 0, 255); }, false},
        {"the clip", [](Drawn& d, SDL_Rect&) { d.list.CmdBuffer[0].ClipRect.z = 19; }, false},
        {"the texture",
         [](Drawn& d, SDL_Rect&) {
             d.list.CmdBuffer[0].TextureId = reinterpret_cast<ImTextureID>(std::uintptr_t{0x99});
         },
         false},
        {"a triangle fewer", [](Drawn& d, SDL_Rect&) { d.list.CmdBuffer[0].ElemCount = 3; }, false},
        {"the triangles' order",
         [](Drawn& d, SDL_Rect&) {
             // The same two triangles, swapped. Where triangles overlap, the later one lands on
             // top, so order is part of the picture.
             d.list.IdxBuffer.clear();
             for (const int i : {0, 2, 3, 0, 1, 2}) {
                 d.list.IdxBuffer.push_back(static_cast<ImDrawIdx>(i));
             }
         },
         false},
        {"the area's place", [](Drawn&, SDL_Rect& a) { ++a.x; }, false},
        {"the area's size", [](Drawn&, SDL_Rect& a) { ++a.h; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh drawing and area, so changes don't add up from one case to
        // the next.
        Drawn changed;
        SDL_Rect where = area;
        c.change(changed, where);
        EXPECT_EQ(stripKey(changed.data, where) == key, c.same) << c.what;
    }
}

TEST(PanelStrips, AKeptStripIsFoundUntilTheLeastUsedIsLetGo) {
    PanelStrips strips;
    const auto keyOf = [](std::uint32_t n) { return std::vector<std::uint32_t>{n, 1, 2}; };
    EXPECT_EQ(strips.find(keyOf(0)), nullptr);
    // Fills the cache exactly to its limit, with key 0 the oldest entry.
    for (std::uint32_t n = 0; n < PanelStrips::kept; ++n) {
        strips.keep(keyOf(n), {n, n + 1});
    }
    // The lookup counts as a use: it makes key 0 the newest and leaves key 1 as the next to go.
    ASSERT_NE(strips.find(keyOf(0)), nullptr) << "all kept while there is room";
    EXPECT_EQ(*strips.find(keyOf(0)), (std::vector<std::uint32_t>{0, 1}));
    // One entry over the limit. The number must lie outside the loop's range above, or this would
    // not be a new key.
    strips.keep(keyOf(1000), {7});
    EXPECT_EQ(strips.size(), PanelStrips::kept);
    EXPECT_NE(strips.find(keyOf(0)), nullptr) << "used last: kept";
    EXPECT_EQ(strips.find(keyOf(1)), nullptr) << "the least used went";
    EXPECT_NE(strips.find(keyOf(1000)), nullptr);
    // Key 0, which is {0, 1, 2}, is still kept here, so a comparison that stopped at the shorter
    // length would find it.
    EXPECT_EQ(strips.find({0, 1}), nullptr) << "a key's prefix is another key";
    strips.clear();
    EXPECT_EQ(strips.find(keyOf(0)), nullptr);
}

TEST(PanelStrips, AStripGoesBackWhereItWasTakenAndNowhereElse) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width * 4.
    const auto pixel = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                 y * surface->pitch + x * 4);
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The value spells out the position: 23 is row 2, column 3. With seven columns no two
            // pixels share a value.
            pixel(x, y) = static_cast<std::uint32_t>(y * 10 + x);
        }
    }
    const SDL_Rect taken{2, 1, 3, 2};
    const std::vector<std::uint32_t> strip = stripOf(*surface, taken);
    // Rows 1 and 2, columns 2 to 4, packed row after row without the surface's pitch.
    EXPECT_EQ(strip, (std::vector<std::uint32_t>{12, 13, 14, 22, 23, 24}));
    // 0xff is 255, above the largest position value of 46, so a pixel left alone can't pass for
    // one put back.
    SDL_FillRect(surface, nullptr, 0xffu);
    putStrip(*surface, taken, strip);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The right and lower bounds are exclusive: 2 + 3 = 5 and 1 + 2 = 3.
            const bool in = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(pixel(x, y), in ? static_cast<std::uint32_t>(y * 10 + x) : 0xffu)
                << x << "," << y;
        }
    }
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace varnok::app
