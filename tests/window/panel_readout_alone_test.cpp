// The readout laid out alone, in a context of its own, draws exactly the triangles the whole
// panel draws for it, or says that it cannot, so the window may draw it over the old lines.

#include "hosts/sdl/panel_readout_alone.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/panel_model.hpp"
#include "hosts/sdl/panel_view.hpp"

namespace varnok::app {
namespace {

// Two ImGui contexts on one font atlas, so that equal text gets equal texture coordinates in both
// and the triangles can be compared byte by byte. The destructor's body ends the contexts before
// the atlas member goes.
struct Contexts {
    ImFontAtlas atlas;
    ImGuiContext* whole = nullptr;
    ImGuiContext* alone = nullptr;
    Contexts() {
        atlas.AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Called for its effect, which is to build the atlas that ImGui needs before the first
        // frame. The pixels themselves are not used.
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        whole = ImGui::CreateContext(&atlas);
        alone = ImGui::CreateContext(&atlas);
    }
    ~Contexts() {
        ImGui::DestroyContext(alone);
        ImGui::DestroyContext(whole);
    }
    // A copy would destroy the same two contexts a second time.
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;
};

// Runs one whole frame in the given context and leaves that context current, which later calls to
// GetStyle depend on.
void frameIn(ImGuiContext* context, const PanelLook& look, const std::function<void()>& draw) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Without a settings file no window layout is read or written, so no run depends on an earlier
    // one.
    io.IniFilename = nullptr;
    io.DisplaySize = {look.width, look.height};
    io.DeltaTime = 1.0f / 60;
    // ImGui takes this position as no mouse at all, so nothing is drawn as hovered.
    io.MousePos = {-FLT_MAX, -FLT_MAX};
    ImGui::GetStyle().WindowBorderSize = 0; // as the panel's look has it
    ImGui::NewFrame();
    draw();
    ImGui::Render();
}

// Where the whole panel puts the readout, laid out twice as the panel is while it settles.
ReadoutPlace wholePlace(Contexts& c, const PanelModel& model, const PanelLook& look) {
    ReadoutPlace place;
    for (int settle = 0; settle < 2; ++settle) {
        frameIn(c.whole, look, [&] {
            PanelActions actions;
            // Emptied in each pass, so that only the triangles of the second, settled layout are
            // returned.
            place = {};
            showPanel(model, look, actions, &place);
        });
    }
    return place;
}

// The panel that every case starts from. The readout has a cursor cell but no pointer cell and no
// glyph pixel, so a case can add a line, take one away or change only the words.
PanelModel editorModel() {
    PanelModel model;
    model.started = true;
    model.mode = "drawing editor";
    model.notices = {"the drawing was saved"};
    for (int glyph = 128; glyph < 135; ++glyph) {
        PanelSymbol symbol;
        symbol.glyph = glyph;
        symbol.pixels[3] = 0x0303030303030303ull;
        model.symbols.push_back(symbol);
    }
    model.keys = {{"arrows move the cursor", {}}, {"Enter places the symbol", {}}};
    model.readout.cursorCell = PanelCell{10, 3, 0, ""};
    model.readout.selectedGlyph = 156;
    model.readout.selectedName = "resistor";
    model.readout.turns = true;
    return model;
}

// Equal means the same bytes in the same order. The test for empty keeps memcmp from getting the
// null pointer that an empty vector may return.
bool sameTriangles(const std::vector<ReadoutTriangle>& a, const std::vector<ReadoutTriangle>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(PanelReadout&);
    bool alone; // false: it takes other room, the whole panel is laid out
};

// New words in the same number of lines can be drawn alone. A line more, a line less or a line
// long enough to wrap changes the height, so these cases expect a refusal.
const Case cases[] = {
    {"the cursor a cell on",
     [](PanelReadout& r) {
         r.cursorCell = PanelCell{11, 3, 97, "a"};
     },
     true},
    {"the pointer on a cell",
     [](PanelReadout& r) {
         r.pointerCell = PanelCell{1, 20, 156, "resistor"};
     },
     true},
    {"another symbol selected",
     [](PanelReadout& r) {
         r.selectedGlyph = 200;
         r.selectedName = "";
     },
     true},
    {"nothing changed", [](PanelReadout&) {}, true},
    {"a line more: the glyph pixel",
     [](PanelReadout& r) {
         r.glyphPixel = ScreenPoint{3, 4};
     },
     false},
    {"a line less: no cursor", [](PanelReadout& r) { r.cursorCell.reset(); }, false},
    {"a line that wraps",
     [](PanelReadout& r) {
         r.cursorCell = PanelCell{99, 99, 255, std::string(120, 'w')};
     },
     false},
};

TEST(PanelReadoutAlone, DrawsWhatTheWholePanelDrawsThereOrSaysItCannot) {
    // Both layouts are run because the readout has another place and width in each of them.
    for (const bool twoColumns : {false, true}) {
        PanelLook look;
        look.width = twoColumns ? 900 : 420;
        look.height = 700;
        look.text = 13;
        look.twoColumns = twoColumns;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (twoColumns ? ", two columns" : ", one column"));
            Contexts contexts; // the alone context's first frame, as after a start
            const PanelModel shown = editorModel();
            PanelModel next = shown;
            c.change(next.readout);
            // The readout's place and triangles from the model shown so far are what the lone
            // drawing starts from.
            const ReadoutPlace before = wholePlace(contexts, shown, look);
            ASSERT_TRUE(before.known);
            ASSERT_FALSE(before.triangles.empty());
            ReadoutPlace now;
            bool alone = false;
            // Each context has a style of its own. Here the whole panel's context is still
            // current, so this copies the style the panel was drawn with, and the frame below puts
            // it into the other context.
            const ImGuiStyle style = ImGui::GetStyle();
            frameIn(contexts.alone, look, [&] {
                ImGui::GetStyle() = style;
                alone = showReadoutAlone(next, look, before, now);
            });
            ASSERT_EQ(alone, c.alone);
            if (alone) {
                // The changed model is now laid out by the whole panel too, as the standard that
                // the lone drawing has to match, down to its lower edge.
                const ReadoutPlace whole = wholePlace(contexts, next, look);
                EXPECT_TRUE(sameTriangles(now.triangles, whole.triangles));
                EXPECT_EQ(now.bottom, whole.bottom);
            }
        }
    }
}

// A triangle whose bounds are x to x + 4 and y to y + 6. The texture coordinates start at zero, so
// two triangles at one place differ only where a test changes them.
ReadoutTriangle triangleAt(float x, float y, ImU32 colour = 0xffffffff) {
    ReadoutTriangle t{};
    t[0].pos = {x, y};
    t[1].pos = {x + 4, y};
    t[2].pos = {x, y + 6};
    for (ImDrawVert& v : t) {
        v.col = colour;
    }
    return t;
}

// The changed triangles' bounds, all together.
TEST(PanelReadoutAlone, TheChangedBoxesHoldTheTrianglesOnlyOneSideDrew) {
    // Their bounds are 0, 0 to 4, 6, then 10, 0 to 14, 6, and 0, 20 to 4, 26.
    const std::vector<ReadoutTriangle> shown{triangleAt(0, 0), triangleAt(10, 0),
                                             triangleAt(0, 20)};
    struct Box {
        const char* what;
        std::vector<ReadoutTriangle> now;
        std::optional<ImVec4> changed;
    };
    std::vector<ReadoutTriangle> uvOnly = shown;
    uvOnly[1][2].uv = {0.5f, 0.5f}; // another glyph in the same place
    // A moved triangle counts on both sides: the old bounds 10 to 14 and the new ones 30 to 34
    // together give 10, 0, 34, 6. Unlike in sameTriangles, another order is no change. With none
    // left, the box spans all three old triangles, 0, 0 to 14, 26.
    const Box boxes[] = {
        {"the same", shown, std::nullopt},
        {"the same in another order", {shown[2], shown[0], shown[1]}, std::nullopt},
        {"one moved", {shown[0], triangleAt(30, 0), shown[2]}, ImVec4{10, 0, 34, 6}},
        {"one more", {shown[0], shown[1], shown[2], triangleAt(50, 40)}, ImVec4{50, 40, 54, 46}},
        {"one fewer", {shown[0], shown[1]}, ImVec4{0, 20, 4, 26}},
        {"another colour",
         {shown[0], shown[1], triangleAt(0, 20, 0xff00ffff)},
         ImVec4{0, 20, 4, 26}},
        {"another glyph", uvOnly, ImVec4{10, 0, 14, 6}},
        {"none left", {}, ImVec4{0, 0, 14, 26}},
    };
    for (const Box& b : boxes) {
        std::optional<ImVec4> changed;
        // The changes may come as several boxes, so they are joined into one before comparing, and
        // the test does not fix how they are split up. x and y hold the left and top, z and w the
        // right and bottom.
        for (const ImVec4& box : changedTriangles(shown, b.now)) {
            changed = ImVec4{std::min(box.x, changed ? changed->x : box.x),
                             std::min(box.y, changed ? changed->y : box.y),
                             std::max(box.z, changed ? changed->z : box.z),
                             std::max(box.w, changed ? changed->w : box.w)};
        }
        // Stops the test on a mismatch, because the lines below read both values.
        ASSERT_EQ(changed.has_value(), b.changed.has_value()) << b.what;
        if (changed) {
            EXPECT_EQ(changed->x, b.changed->x) << b.what;
            EXPECT_EQ(changed->y, b.changed->y) << b.what;
            EXPECT_EQ(changed->z, b.changed->z) << b.what;
            EXPECT_EQ(changed->w, b.changed->w) << b.what;
        }
    }
}

} // namespace
} // namespace varnok::app
