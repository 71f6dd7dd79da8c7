#include "editor/undo_redo.hpp"

#include <functional>
#include <memory>
#include <vector>

#include "bitmap/bitmap_mode.hpp"
#include "editor/area_fixture.hpp"
#include "storage/drawing_files.hpp"

namespace varnok::test {
namespace {

const std::string undoKey = ext(14); // Alt-Backspace
const std::string redoKey = "\x19";  // Ctrl-Y
constexpr Int padGlyph = 380;

using Block = std::vector<Int>;

// An editor on a drawing with a glyph of its own in every cell, driven key by key: each run
// takes the keys queued since the last one through the edit loop.
struct Editor {
    TestContext t;
    EditorState& s = t.ctx.state;
    FakeKeyboard& keys = t.keyboard;

    Editor() {
        t.fillSyntheticGlyphs();
        for (int c = 1; c <= s.drawingColumns; ++c) {
            for (int r = 1; r <= 80; ++r) {
                s.drawingStore.set(r, c, 0, pattern(r, c));
            }
        }
        s.savedCursorColumn = 10;
        s.savedCursorRow = 10;
        t.run(drawEditorScreen);
    }
    void run(Step from = topOfEditLoop) { t.run(from); }
    void press(const std::string& key, std::uint8_t shifts = 0) { keys.press(key, shifts); }
    void ctrl(char letter) { press(ctrlKey(letter), shift::ctrl); }
    void mark() { press("\r", shift::ctrl); }
    void move(int rows, int columns) {
        for (int i = 0; i < rows; ++i) {
            press(ext(scan::down));
        }
        for (int i = 0; i < columns; ++i) {
            press(ext(scan::right));
        }
    }
    // The key of a name entry, the name in place of the one offered, and Enter.
    void enterName(const std::string& key, const std::string& name) {
        press(key);
        press("\b");
        keys.type(name);
        press("\r");
    }
    void selectDrawing(int drawing) { press(ext(static_cast<std::uint8_t>(scan::alt1 + drawing))); }
    Block block(int drawing) const {
        Block cells;
        for (int w = 0; w < drawingWords; ++w) {
            cells.push_back(
                s.drawingStore.words()[static_cast<std::size_t>(drawing * drawingWords + w)]);
        }
        return cells;
    }
    std::string lastNotice() const { return t.host.notices.empty() ? "" : t.host.notices.back(); }
};

struct StepCase {
    const char* what;
    std::function<void(Editor&)> setup; // keys before the step, not part of it
    std::function<void(Editor&)> step;
    int drawing = 0;             // the drawing whose cells the step changes
    Step resume = topOfEditLoop; // where the step's keys are read: the setup's keys ran out there
    bool matchesFile = false;    // a save or a load: the drawing is as its file holds it after
};

// Four drawing files a, b, c and d, each with a letter of its own in drawing 0.
void saveFourFiles(Editor& e) {
    for (const char* name : {"a", "b", "c", "d"}) {
        e.keys.type(name);
        e.enterName(functionKey(9), name);
    }
}

// A corner mark set in the bit-mapped mode and the box three cells right and two down of it.
void markInBitmapMode(Editor& e) {
    e.ctrl('B');
    e.mark();
    e.move(2, 3);
}

// The bit-mapped mode's tool key, then Esc back to the edit loop.
std::function<void(Editor&)> bitmapTool(char letter) {
    return [letter](Editor& e) {
        e.ctrl(letter);
        if (letter == 'Z') {
            e.ctrl('Z'); // the zoom ends on its own Ctrl-Z
        }
        e.press(key::escape.text());
    };
}

// Every write path of the editor and the pixel editor reaches the store's journal: one step,
// undone and redone whole, and the unsaved mark follows the drawing back to its saved state.
TEST(UndoRedo, EveryKindOfStepIsUndoneAndRedoneWholeWithItsUnsavedMark) {
    const auto nothing = [](Editor&) {};
    const StepCase cases[] = {
        {"typing", nothing, [](Editor& e) { e.keys.type("A"); }},
        {"space", nothing, [](Editor& e) { e.press(" "); }},
        {"glyph", nothing, [](Editor& e) { e.press("\r"); }},
        {"glyph", nothing, [](Editor& e) { e.press(ext(scan::altW)); }},
        {"glyph", nothing, [](Editor& e) { e.press(ext(scan::altG)); }},
        {"copied glyph",
         [](Editor& e) {
             e.press(ext(scan::altC));
             e.move(0, 3);
         },
         [](Editor& e) { e.press(ext(scan::altP)); }},
        {"keypad copy", nothing, [](Editor& e) { e.press("6", shift::rightShift); }},
        {"corner mark", nothing, [](Editor& e) { e.mark(); }},
        {"area erase",
         [](Editor& e) {
             e.mark();
             e.move(2, 3);
         },
         [](Editor& e) { e.press(ext(scan::del)); }},
        {"cut",
         [](Editor& e) {
             e.mark();
             e.move(2, 3);
         },
         [](Editor& e) { e.ctrl('S'); }},
        {"copy",
         [](Editor& e) {
             e.mark();
             e.move(2, 3);
         },
         [](Editor& e) { e.ctrl('C'); }},
        {"paste",
         [](Editor& e) {
             e.mark();
             e.move(2, 3);
             e.ctrl('C');
             e.move(5, 5);
         },
         [](Editor& e) { e.ctrl('P'); }},
        {"pad transfer", [](Editor& e) { e.s.drawingStore.set(15, 15, 0, padGlyph); },
         [](Editor& e) {
             e.ctrl('X');
             e.press("3");
             e.press("\r");
         },
         2},
        {"mark", nothing,
         [](Editor& e) {
             e.ctrl('B');
             e.move(1, 1);
             e.mark();
             e.press(key::escape.text());
         }},
        {"install", markInBitmapMode, bitmapTool('I'), 0, bitmapModeKeyWait},
        {"turn", markInBitmapMode, bitmapTool('T'), 0, bitmapModeKeyWait},
        {"zoom", markInBitmapMode, bitmapTool('Z'), 0, bitmapModeKeyWait},
        {"enlarge", markInBitmapMode, bitmapTool('X'), 0, bitmapModeKeyWait},
        {"glyph erase", [](Editor& e) { setCursorCell(e.s, 4100); },
         [](Editor& e) {
             e.ctrl('E');
             e.keys.type("y\r");
         }},
        {"save", nothing, [](Editor& e) { e.enterName(functionKey(9), "abc"); }, 0, topOfEditLoop,
         true},
        {"load",
         [](Editor& e) {
             e.enterName(functionKey(9), "abc");
             e.keys.type("XYZ");
             e.s.drawingStore.set(3, 122, 0, 4000); // beyond the columns in use, in the file
         },
         [](Editor& e) { e.enterName(functionKey(3), "abc"); }, 0, topOfEditLoop, true},
        {"set load", saveFourFiles,
         [](Editor& e) {
             e.press(functionKey(2));
             e.keys.type("E\rd,c,b,a\r");
         },
         3, topOfEditLoop, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = std::make_unique<Editor>();
        c.setup(*e);
        e->run();
        UnsavedMarks& unsaved = e->t.ctx.unsaved;
        unsaved = UnsavedMarks(e->s.drawingStore); // as if every drawing had just been saved
        const auto marked = [&] { return unsaved.marked(e->s.drawingStore, c.drawing); };
        const std::vector<Block> before{e->block(0), e->block(c.drawing)};
        c.step(*e);
        e->run(c.resume);
        const std::vector<Block> after{e->block(0), e->block(c.drawing)};
        ASSERT_NE(after[1], before[1]) << "the step changes its drawing";
        EXPECT_EQ(marked(), !c.matchesFile);

        if (c.drawing != 0) {
            e->selectDrawing(c.drawing);
        }
        e->press(undoKey);
        e->run();
        EXPECT_EQ(e->block(c.drawing), before[1]);
        EXPECT_EQ(e->block(0), c.drawing == 0 ? before[0] : after[0]);
        EXPECT_EQ(e->lastNotice(), std::string("undone: ") + c.what);
        EXPECT_EQ(marked(), c.matchesFile) << "undone to the saved state: no mark";

        e->press(redoKey);
        e->run();
        EXPECT_EQ(e->block(c.drawing), after[1]);
        EXPECT_EQ(e->lastNotice(), std::string("redone: ") + c.what);
        EXPECT_EQ(marked(), !c.matchesFile);
    }
}

TEST(UndoRedo, EachKeyOfTheBitmappedModeIsAStepOfItsOwn) {
    Editor e;
    e.ctrl('B');
    e.mark(); // drawing cell (10, 10)
    e.move(0, 2);
    e.mark(); // (10, 12)
    e.press(key::escape.text());
    e.press(undoKey);
    e.run();
    EXPECT_EQ(e.lastNotice(), "undone: mark");
    EXPECT_EQ(e.s.drawingStore.cell(10, 12, 0), pattern(10, 12));
    EXPECT_EQ(e.s.drawingStore.cell(10, 10, 0), 129) << "the first mark is a step of its own";
}

TEST(UndoRedo, TheGlyphTableIsNoPartOfTheHistory) {
    Editor e;
    setCursorCell(e.s, 4100);
    e.ctrl('E');
    e.keys.type("y\r");
    e.press(undoKey);
    e.run();
    EXPECT_EQ(cursorCell(e.s), 4100);
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(e.s.glyphTable.word(4100, w), 0) << "the definition stays erased";
    }

    for (int g = glyphsPerHalf; g < glyphCount; ++g) {
        for (int w = 0; w < 8; ++w) {
            e.s.glyphTable.setWord(g, w, 0);
        }
    }
    markInBitmapMode(e);
    bitmapTool('I')(e);
    e.press(undoKey);
    e.run();
    EXPECT_EQ(e.lastNotice(), "undone: install");
    EXPECT_EQ(e.s.drawingStore.cell(11, 11, 0), pattern(11, 11));
    bool installed = false;
    for (int w = 0; w < 8; ++w) {
        installed = installed || e.s.glyphTable.word(glyphsPerHalf, w) != 0;
    }
    EXPECT_TRUE(installed) << "the installed glyphs stay";
}

TEST(UndoRedo, ASetLoadIsOneStepOfEachOfItsFourDrawings) {
    Editor e;
    saveFourFiles(e);
    e.run();
    std::vector<Block> before;
    for (int d = 0; d < 4; ++d) {
        before.push_back(e.block(d));
    }
    e.press(functionKey(2));
    e.keys.type("E\rd,c,b,a\r");
    e.run();
    ASSERT_NE(e.block(3), before[3]) << "the set is loaded";

    e.selectDrawing(1);
    e.press(undoKey);
    e.run();
    EXPECT_EQ(e.lastNotice(), "undone: set load");
    EXPECT_EQ(e.block(1), before[1]);
    EXPECT_NE(e.block(2), before[2]) << "the other drawings keep the set until undone there";
    for (int d : {0, 2, 3}) {
        e.selectDrawing(d);
        e.press(undoKey);
    }
    e.run();
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(e.block(d), before[static_cast<std::size_t>(d)]) << d;
    }
}

TEST(UndoRedo, EachDrawingKeepsItsOwnHistoryAcrossTheDrawingKeys) {
    Editor e;
    e.keys.type("AB");
    e.selectDrawing(1);
    e.keys.type("C");
    e.run();
    const Block zero = e.block(0);
    const Block one = e.block(1);

    e.press(undoKey);
    e.press(undoKey); // nothing more to undo in drawing 1
    e.run();
    EXPECT_EQ(e.block(0), zero);
    EXPECT_EQ(e.block(1), Block(drawingWords, 0));
    EXPECT_EQ(e.t.host.notices, std::vector<std::string>{"undone: typing"})
        << "with nothing to undo the key does nothing";

    e.selectDrawing(0);
    e.press(undoKey);
    e.run();
    EXPECT_EQ(e.s.drawingStore.cell(10, 11, 0), pattern(10, 11)) << "B undone";
    EXPECT_EQ(e.s.drawingStore.cell(10, 10, 0), 'A');
    e.selectDrawing(1);
    e.press(redoKey);
    e.run();
    EXPECT_EQ(e.block(1), one);
}

TEST(UndoRedo, UndoneCellsAreDrawnAndTheCursorGoesToTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after; // keys before and after typing "Q"
        Int windowTop, windowLeft;              // after the undo
    };
    const std::string f4 = functionKey(4), f6 = functionKey(6);
    const Case cases[] = {
        {"in the window", {}, {ext(scan::right), ext(scan::down)}, 0, 0},
        {"rows away", {}, {f6}, 0, 0},
        {"columns away", {}, {f4}, 0, 0},
        {"both away", {}, {f6, f4, f4}, 0, 0},
        // Drawing column 41 shows at windowLeft 31, where the window stays.
        {"columns shown as they stand", {f4}, {f6}, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        for (const std::string& key : c.before) {
            e.press(key);
        }
        e.keys.type("Q"); // at window cell (10, 10)
        for (const std::string& key : c.after) {
            e.press(key);
        }
        e.press(undoKey);
        e.run();
        EXPECT_EQ(e.s.windowTop, c.windowTop);
        EXPECT_EQ(e.s.windowLeft, c.windowLeft);
        EXPECT_EQ(e.s.cursorColumn, 10);
        EXPECT_EQ(e.s.cursorRow, 10);
        const int row = c.windowTop + 10;
        const int column = c.windowLeft + 10;
        EXPECT_EQ(e.s.drawingStore.cell(row, column, 0), pattern(row, column));
        EXPECT_TRUE(imageAtShows(e.t.ctx.screen, e.s.glyphTable, 80, 80, pattern(row, column)));
    }
}

} // namespace
} // namespace varnok::test
