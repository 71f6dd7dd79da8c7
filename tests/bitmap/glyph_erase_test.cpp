/*
 * Runs the question that erases a glyph's definition, with the keys queued beforehand, and checks
 * the glyph table, the drawing and the screen afterwards. The scene defines one user glyph, uses
 * it in two cells and puts another character where the message box will appear. The table of cases
 * builds a new scene for each, since an erase changes the shared glyph table.
 */
#include "bitmap/glyph_erase.hpp"

#include "bitmap/bitmap_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

constexpr int userGlyph = 4100;

// The base scene has already cleared the user's half and drawn the window, so the glyph and the
// cells are set first and the window is then drawn again.
struct GlyphEraseScene : BitmapScene {
    GlyphEraseScene() {
        for (int w = 0; w < 8; ++w) {
            // The words run from 0x1111 to 0x8888, all different and none zero, so a row left
            // unerased is noticed.
            s.glyphTable.setWord(userGlyph, w, static_cast<std::uint16_t>(0x1111 * (w + 1)));
        }
        set(12, 22, 'Q'); // a cell under the message box
        set(20, 5, userGlyph);
        set(21, 5, userGlyph); // another cell using the glyph
        set(22, 5, 'Z');
        drawWindow(t.ctx);
        s.cursorColumn = 20;
        s.cursorRow = 5;
    }
    // The confirming "\r" carries the Ctrl state; other keys are sent without shifts.
    void pressAll(const std::vector<std::string>& presses) {
        for (const std::string& key : presses) {
            keys.press(key, key == "\r" ? shift::ctrl : 0);
        }
    }
};
struct GlyphEraseTest : ::testing::Test, GlyphEraseScene {};

TEST_F(GlyphEraseTest, OnlyYThenEnterErasesAUserGlyph) {
    const std::string esc = key::escape.text();
    const std::string backspace = key::backspace.text();
    struct Case {
        const char* name;
        Int glyph;
        std::vector<std::string> keys;
        bool erased;
    };
    // Enter acts only on a y or n already given. After Backspace it is ignored again, so that case
    // needs Esc to end the question.
    const Case cases[] = {
        {"y", userGlyph, {"y", "\r"}, true},
        {"Y", userGlyph, {"Y", "\r"}, true},
        {"Enter before any answer does nothing", userGlyph, {"\r", "x", "y", "\r"}, true},
        {"the last answer counts", userGlyph, {"y", "n", "\r"}, false},
        {"n then y", userGlyph, {"n", "Y", "\r"}, true},
        {"Backspace blanks the answer", userGlyph, {"y", backspace, "\r", esc}, false},
        {"Esc cancels", userGlyph, {"y", esc}, false},
        {"a font glyph is never erased", 65, {"y", "\r"}, false},
        {"the last glyph of the table", 8191, {"y", "\r"}, true},
        {"a number beyond the table", 9000, {"y", "\r"}, false},
        {"a number too wide for its field", -30000, {"y", "\r"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GlyphEraseScene fresh;
        fresh.set(20, 5, k.glyph);
        // Numbers outside the table, such as 9000 and -30000, must not be looked up, so their rows
        // stay zero and are not compared later.
        const std::array<std::uint16_t, 8> before = [&] {
            std::array<std::uint16_t, 8> rows{};
            for (int w = 0; w < 8; ++w) {
                rows[static_cast<std::size_t>(w)] =
                    namesGlyph(k.glyph) ? fresh.s.glyphTable.word(k.glyph, w) : 0;
            }
            return rows;
        }();
        fresh.pressAll(k.keys);
        fresh.t.run(eraseGlyphDefinition);
        EXPECT_TRUE(fresh.keys.empty()) << "every key went to the question";
        EXPECT_EQ(fresh.cell(20, 5), k.erased ? 0 : k.glyph);
        EXPECT_EQ(fresh.cell(21, 5), userGlyph) << "other cells keep the number";
        if (namesGlyph(k.glyph)) {
            for (int w = 0; w < 8; ++w) {
                EXPECT_EQ(fresh.s.glyphTable.word(k.glyph, w),
                          k.erased ? 0 : before[static_cast<std::size_t>(w)]);
            }
        }
        EXPECT_EQ(fresh.s.cursorColumn, 20);
        EXPECT_EQ(fresh.s.cursorRow, 5);
        EXPECT_TRUE(fresh.labelShows("10ex"));
        EXPECT_TRUE(fresh.shows(12, 22, 'Q')) << "the message area shows the drawing again";
        // This cell held the corner of the box's frame.
        EXPECT_TRUE(fresh.shows(8, 21, 32));
        EXPECT_TRUE(fresh.shows(22, 5, 'Z')) << "nothing scrolled";
    }
}

TEST_F(GlyphEraseTest, AsksWithTheGlyphNumberAndShowsTheAnswer) {
    std::vector<Screen> shots;
    // Takes a picture at each keyboard poll: the first shows the question before any answer, the
    // second the typed y.
    keys.onPoll = [&] { shots.push_back(screen); };
    keys.press("y");
    keys.press(key::escape.text());
    t.run(eraseGlyphDefinition);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(textAt(shots[0], 25, 37, 4), "4100");
    // The 21 characters start at column 9, so the final blank falls on column 29, where the answer
    // appears.
    const std::string prompt = "erase character(y/n) ";
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        const auto column = static_cast<int>(9 + i);
        EXPECT_TRUE(imageAtShows(shots[0], s.glyphTable, 8 * column, 8 * 22,
                                 static_cast<unsigned char>(prompt[i])))
            << i;
    }
    EXPECT_TRUE(imageAtShows(shots[0], s.glyphTable, 8 * 8, 8 * 21, 1)) << "the box's frame";
    EXPECT_TRUE(imageAtShows(shots[1], s.glyphTable, 8 * 29, 8 * 22, 'y'));
}

} // namespace
} // namespace varnok::test
