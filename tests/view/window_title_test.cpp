// The window title follows what is open: the drawing's number and name, a mark while it has
// changes not saved with F9, and the palette entry that Enter would place.

#include "view/window_title.hpp"

#include "storage/storage_fixture.hpp"

namespace varnok::test {
namespace {

struct WindowTitleTest : StorageTest {
    // The title after the keys, run from the edit loop.
    std::string titleAfter(const std::vector<std::string>& keyTexts) {
        for (const std::string& key : keyTexts) {
            keys.press(key);
        }
        run(editLoop);
        return host.title;
    }
    static std::string alt(int drawing) {
        return ext(static_cast<std::uint8_t>(scan::alt1 + drawing - 1));
    }
};

TEST_F(WindowTitleTest, FollowsDrawingNameChangesSavesAndThePalette) {
    struct Step {
        std::vector<std::string> keys;
        std::string title;
    };
    const std::string f9 = fKey(9);
    const std::string f3 = fKey(3);
    const std::string pgDn = ext(scan::pgDn);
    const Step steps[] = {
        {{}, "VARNOK - drawing 1 - wire"},
        {{alt(2)}, "VARNOK - drawing 2 - wire"},
        {{"a"}, "VARNOK - drawing 2 * - wire"},
        {{alt(1)}, "VARNOK - drawing 1 - wire"},
        {{alt(2)}, "VARNOK - drawing 2 * - wire"},
        {{f9, "a", "m", "p", "\r"}, "VARNOK - drawing 2 \"amp\" - wire"},
        {{pgDn, pgDn}, "VARNOK - drawing 2 \"amp\" - tee"},
        {{"\r"}, "VARNOK - drawing 2 \"amp\" * - tee"},
        {{f3, "\r"}, "VARNOK - drawing 2 \"amp\" - tee"},
        {{"b", f3, "\b", "n", "o", "\r"}, "VARNOK - drawing 2 \"no\" * - tee"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        EXPECT_EQ(titleAfter(step.keys), step.title);
    }
    EXPECT_EQ(messages, std::vector<std::string>{"   file not found    "}) << "the load of \"no\"";
}

TEST_F(WindowTitleTest, NamesTheSymbolOfTheGlyphSet) {
    s.paletteRow = 7;
    EXPECT_EQ(windowTitle(s, ctx.unsaved), "VARNOK - drawing 1 - resistor");
    s.glyphSetLetter = "G";
    EXPECT_EQ(windowTitle(s, ctx.unsaved), "VARNOK - drawing 1 - and-ml");
    s.paletteGroup = 3;
    s.paletteRow = 0;
    s.currentDrawing = 7;
    s.drawingNames[7] = "";
    ctx.unsaved.setMarked(7);
    EXPECT_EQ(windowTitle(s, ctx.unsaved), "VARNOK - drawing 8 * - round-pad");
}

// A set load clears the marks of the four drawings it loaded; the others keep theirs.
TEST_F(WindowTitleTest, ASetLoadClearsTheMarksOfItsDrawings) {
    for (const char* name : {"A", "B", "C", "D"}) {
        writeFile(drive / (std::string("VNK-ART.") + name), drawingFile(1, 10));
    }
    writeFile(drive / "VNK-ART4.FLS", std::string("\"A\",\"B\",\"C\",\"D\"\r\n"));
    for (int d : {0, 3, 4}) {
        set(2, 2, d, 140);
    }
    keys.press(fKey(2));
    enter("L");
    run(editLoop);
    EXPECT_EQ(
        ctx.unsaved.marks(s.drawingStore),
        (std::array<bool, drawingCount>{false, false, false, false, true, false, false, false}));
}

} // namespace
} // namespace varnok::test
