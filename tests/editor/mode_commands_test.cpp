// Every key a mode's dispatch acts on has a row in that mode's table, and every row is a key of
// the keyboard that acts: each key of the PC keyboard model, with every combination of the
// modifiers that gives a distinct key, goes to one key wait of each mode (the drawing editor,
// the bit-mapped mode, its tools, the zoom), each from the same prepared editor, and what the
// wait did with it (state, screen, notices, where control went) is compared with what it does
// with a key no table has.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/shape_modes.hpp"
#include "core/continuations.hpp"
#include "core/mode_keys.hpp"
#include "core/screen_layout.hpp"
#include "editor/key_table.hpp"
#include "editor/undo_redo.hpp"
#include "machine/pc_keyboard.hpp"
#include "support/test_context.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

// Every key text (with the shift byte it comes with) the keyboard model gives.
std::vector<Key> everyKeyboardKey() {
    std::set<std::pair<std::string, std::uint8_t>> seen;
    std::vector<Key> keys;
    for (int k = static_cast<int>(PcKey::a); k <= static_cast<int>(PcKey::scrollLock); ++k) {
        for (int bits = 0; bits < 16; ++bits) {
            HeldModifiers held;
            held.leftShift = (bits & 1) != 0;
            held.rightShift = (bits & 2) != 0;
            held.ctrl = (bits & 4) != 0;
            held.alt = (bits & 8) != 0;
            const LockState locks;
            Key key{pcKeyText(static_cast<PcKey>(k), held, locks), pcShiftState(held, locks)};
            if (!key.none() && seen.insert({key.text, key.shiftState}).second) {
                keys.push_back(std::move(key));
            }
        }
    }
    return keys;
}

// What a pass leaves behind that a key can change.
struct Outcome {
    Step next = nullptr;
    bool failed = false; // or read a second key
    std::vector<long long> state;
    std::vector<std::uint8_t> screen;
    std::vector<std::string> notices;
};

std::vector<long long> stateOf(const EditorState& s) {
    std::vector<long long> v{
        s.currentDrawing,      s.windowTop,           s.windowLeft,         s.cursorColumn,
        s.cursorRow,           s.paletteGroup,        s.paletteRow,         s.glyphVariant,
        s.copiedGlyph,         s.mark.column,         s.mark.row,           s.mark.windowLeft,
        s.mark.windowTop,      s.mark.replacedGlyph,  s.clipboard.areaRows, s.clipboard.areaColumns,
        s.bitmap.pixelCursorX, s.bitmap.pixelCursorY, s.bitmap.referenceX,  s.bitmap.referenceY,
        s.bitmap.penColour,    s.bitmap.pixelState};
    for (int d = 0; d < drawingCount; ++d) {
        v.push_back(static_cast<long long>(s.drawingStore.revision(d)));
    }
    v.push_back(static_cast<long long>(s.glyphTable.revision(0)));
    v.push_back(static_cast<long long>(s.glyphTable.revision(1)));
    v.push_back(reinterpret_cast<long long>(s.failureTrap.handler));
    return v;
}

// The key waits: each mode's own, the line tool's after its mark (the line from it), the zoom's
// on a clear and on a set dot.
enum class Mode {
    editor,
    bitmap,
    lineTool,
    lineFromMark,
    circleTool,
    rectangleTool,
    zoom,
    zoomOnSetDot
};

// Enters the mode from the bit-mapped mode's key wait; the key wait it has then.
Step enterTool(Context& ctx, Mode mode) {
    switch (mode) {
    case Mode::lineTool:
        return lineMode(ctx).step(ctx).step;
    case Mode::lineFromMark:
        return lineFromReference(ctx).step;
    case Mode::circleTool:
        return circleMode(ctx).step;
    case Mode::rectangleTool:
        return rectangleMode(ctx).step;
    case Mode::zoom:
        return zoomIn(ctx).step;
    case Mode::zoomOnSetDot: {
        const Step wait = zoomIn(ctx).step;
        ctx.state.bitmap.pixelState = 3; // which Space clears
        return wait;
    }
    default:
        return bitmapModeKeyWait;
    }
}

// The editor drawn, the cursor on a cell that holds a glyph, the corner mark in place elsewhere,
// a glyph copied that differs from the cursor's, the screen of the last Esc differing from the
// screen: so that each key that can act here does.
struct PreparedEditor {
    test::TestContext t;
    EditorState& s = t.ctx.state;
    Step wait = topOfEditLoop;

    explicit PreparedEditor(Mode mode) {
        t.fillSyntheticGlyphs();
        s.savedCursorColumn = 10;
        s.savedCursorRow = 10;
        drawEditorScreen(t.ctx);
        editLoop(t.ctx);
        s.paletteGroup = 1;
        s.paletteRow = 5;
        getImage(t.ctx.screen, windowFirstPixel, windowFirstPixel, boxCellMoves.right,
                 boxCellMoves.down, s.bitmap.oopsImage);
        setWindowCell(s, 10, 10, 200);
        setWindowCell(s, 5, 5, markGlyph);
        s.mark = CornerMark{5, 5, s.windowLeft, s.windowTop, 32};
        drawWindow(t.ctx);
        if (mode != Mode::editor) {
            bitmapModeStart(t.ctx);
            bitmapModeRedisplay(t.ctx);
            wait = enterTool(t.ctx, mode);
        }
    }

    Outcome pass(const Key& key) {
        t.keyboard.press(key.text, key.shiftState);
        Outcome o;
        try {
            o.next = wait(t.ctx).step;
        } catch (const Failure&) {
            o.failed = true;
        } catch (const ProgramExit&) {
            o.failed = true; // it went on to read another key: work that looks at the keys
        }
        o.state = stateOf(s);
        o.screen.assign(t.ctx.screen.pixels.begin(), t.ctx.screen.pixels.end());
        o.notices = t.host.notices;
        return o;
    }
};

Outcome outcomeOf(const Key& key, Mode mode) {
    PreparedEditor editor(mode);
    return editor.pass(key);
}

bool acted(const Outcome& o, const Outcome& ignored) {
    return o.failed || o.next != ignored.next || o.state != ignored.state ||
           o.screen != ignored.screen || o.notices != ignored.notices;
}

std::string described(const Key& key) {
    std::string text;
    for (const char c : key.text) {
        text += std::to_string(static_cast<unsigned char>(c)) + " ";
    }
    return text + "shift " + std::to_string(key.shiftState);
}

// A key no keyboard gives and no table has.
const Key ignoredKey{std::string{'\0', '\xFF'}, 0};

// Each row, and whether some key of the keyboard that it takes acted.
template <typename Row, typename Find>
std::map<const Row*, bool> dispatchEveryKey(Mode mode, Find rowFor) {
    const Outcome ignored = outcomeOf(ignoredKey, mode);
    EXPECT_EQ(rowFor(ignoredKey), nullptr);
    std::map<const Row*, bool> rows;
    for (const Key& key : everyKeyboardKey()) {
        const Row* row = rowFor(key);
        const bool didAct = acted(outcomeOf(key, mode), ignored);
        if (didAct) {
            EXPECT_NE(row, nullptr) << "acted on without a row: " << described(key);
        }
        if (row != nullptr) {
            rows[row] = rows[row] || didAct;
        }
    }
    return rows;
}

TEST(ModeCommands, TheKeyboardModelGivesKeysWithEveryModifier) {
    const std::vector<Key> keys = everyKeyboardKey();
    const auto has = [&](const std::string& text, std::uint8_t shiftState) {
        return std::any_of(keys.begin(), keys.end(), [&](const Key& k) {
            return k.text == text && k.shiftState == shiftState;
        });
    };
    EXPECT_TRUE(has("a", 0));
    EXPECT_TRUE(has("A", shift::leftShift));
    EXPECT_TRUE(has(ctrl('M').text(), shift::ctrl));                   // Ctrl-M, not Enter
    EXPECT_TRUE(has(extended(scan::altR).text(), shift::alt));         // Alt-R
    EXPECT_TRUE(has(extended(scan::altBackspace).text(), shift::alt)); // Alt-Backspace
    EXPECT_TRUE(has(functionKeyCode(10).text(), 0));
    EXPECT_TRUE(has("2", shift::rightShift)); // the keypad's Down with right Shift
}

TEST(ModeCommands, EveryKeyTheDrawingEditorActsOnHasARowAndEveryRowActs) {
    const auto rows = dispatchEveryKey<EditorCommand>(Mode::editor, editorCommandFor);
    for (const EditorCommand& row : editorCommands()) {
        ASSERT_TRUE(rows.count(&row)) << row.keys << ": no key of the keyboard gives it";
        // Undo and redo with no history do nothing; undo_redo_test shows them at work.
        if (row.act != undoLastStep && row.act != redoLastStep) {
            EXPECT_TRUE(rows.at(&row)) << row.keys << ": no key of its row acted";
        }
    }
}

TEST(ModeCommands, EveryKeyTheBitMappedModeActsOnHasARowAndEveryRowActs) {
    const auto rows = dispatchEveryKey<BitmapCommand>(Mode::bitmap, bitmapCommandFor);
    for (const BitmapCommand& row : bitmapCommands()) {
        ASSERT_TRUE(rows.count(&row)) << row.keys << ": no key of the keyboard gives it";
        EXPECT_TRUE(rows.at(&row)) << row.keys << ": no key of its row acted";
    }
}

TEST(ModeCommands, EveryKeyAToolActsOnHasARowAndEveryRowActs) {
    struct Case {
        Mode mode;
        InputMode table;
    };
    const Case cases[] = {
        {Mode::lineTool, InputMode::lineTool},
        {Mode::lineFromMark, InputMode::lineTool},
        {Mode::circleTool, InputMode::circleTool},
        {Mode::rectangleTool, InputMode::rectangleTool},
        {Mode::zoom, InputMode::zoom},
        {Mode::zoomOnSetDot, InputMode::zoom},
    };
    // A table's rows are those of all its waits together.
    std::map<const ToolKey*, bool> rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const auto waitRows = dispatchEveryKey<ToolKey>(
            c.mode, [&](const Key& key) { return toolKeyFor(c.table, key); });
        for (const auto& [row, didAct] : waitRows) {
            rows[row] = rows[row] || didAct;
        }
    }
    for (InputMode table :
         {InputMode::lineTool, InputMode::circleTool, InputMode::rectangleTool, InputMode::zoom}) {
        for (const ToolKey& row : toolKeys(table)) {
            EXPECT_TRUE(rows[&row]) << row.keys << " of tool " << static_cast<int>(table)
                                    << ": no key of its row acted";
        }
    }
}

// The undo names are the table's: a key that begins a step is named by its row.
TEST(ModeCommands, StepNamesComeFromTheRows) {
    struct Case {
        Key key;
        const char* editor;
        const char* bitmap;
    };
    const Case cases[] = {
        {{"a", 0}, "typing", "pixel editor"},
        {{" ", 0}, "space", "pixel editor"},
        {{"2", shift::rightShift}, "keypad copy", "pixel editor"},
        {{ctrl('M').text(), shift::ctrl}, "corner mark", "mark"},
        {{key::enter.text(), 0}, "glyph", "pixel editor"},
        {{ctrl('I').text(), 0}, "change", "install"},
        {{ctrl('X').text(), 0}, "pad transfer", "enlarge"},
        {{ctrl('Z').text(), 0}, "change", "zoom"},
        {{ctrl('T').text(), 0}, "change", "turn"},
        {{extended(scan::altP).text(), shift::alt}, "copied glyph", "pixel editor"},
        {{functionKeyCode(3).text(), 0}, "load", "pixel editor"},
        {{functionKeyCode(3).text(), shift::rightShift}, "load", "pixel editor"},
        {{key::up.text(), 0}, "change", "pixel editor"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(editStepName(c.key), c.editor) << described(c.key);
        EXPECT_STREQ(bitmapStepName(c.key), c.bitmap) << described(c.key);
    }
}

// The panel's key list: each choice of a line is a key of the keyboard that one of the line's
// rows takes, and acts in one of the mode's waits; every row but typed characters has a choice.
template <typename Row, typename Find>
void expectChoicesAreKeysOfTheirRows(InputMode table, std::vector<Mode> waits,
                                     std::span<const Row> rows, Find rowFor) {
    const std::vector<Key> keyboard = everyKeyboardKey();
    std::vector<Outcome> ignored;
    for (const Mode wait : waits) {
        ignored.push_back(outcomeOf(ignoredKey, wait));
    }
    std::set<const Row*> covered;
    for (const ModeKeyLine& line : modeKeyLines(table)) {
        for (const ModeKeyChoice& choice : line.choices) {
            SCOPED_TRACE(line.line + ": " + choice.label);
            ASSERT_EQ(choice.keys.size(), 1u);
            const Key& key = choice.keys[0];
            EXPECT_NE(std::find(keyboard.begin(), keyboard.end(), key), keyboard.end())
                << "no key of the keyboard: " << described(key);
            const Row* row = rowFor(key);
            ASSERT_NE(row, nullptr) << described(key);
            EXPECT_EQ(row->line, line.line);
            covered.insert(row);
            bool didAct = false;
            for (std::size_t w = 0; w < waits.size(); ++w) {
                didAct = didAct || acted(outcomeOf(key, waits[w]), ignored[w]);
            }
            EXPECT_TRUE(didAct || key.is(key::altBackspace) || key.is(key::ctrlY))
                << described(key);
        }
    }
    for (const Row& row : rows) {
        if (std::string(row.keys) != "a character") {
            EXPECT_TRUE(covered.count(&row)) << row.keys << ": no choice sends it";
        }
    }
}

TEST(ModeCommands, EveryChoiceOfTheEditorsKeyListSendsAKeyOfItsRows) {
    expectChoicesAreKeysOfTheirRows(InputMode::editor, {Mode::editor}, editorCommands(),
                                    editorCommandFor);
    for (const ModeKeyLine& line : modeKeyLines(InputMode::editor)) {
        if (line.line.find("a character") != std::string::npos) {
            EXPECT_TRUE(line.choices.empty()) << "a click cannot stand for every character";
        }
    }
}

TEST(ModeCommands, EveryChoiceOfTheBitMappedModesAndToolsKeyListsSendsAKeyOfItsRows) {
    expectChoicesAreKeysOfTheirRows(InputMode::bitmap, {Mode::bitmap}, bitmapCommands(),
                                    bitmapCommandFor);
    struct Case {
        InputMode table;
        std::vector<Mode> waits;
    };
    const Case cases[] = {
        {InputMode::lineTool, {Mode::lineTool, Mode::lineFromMark}},
        {InputMode::circleTool, {Mode::circleTool}},
        {InputMode::rectangleTool, {Mode::rectangleTool}},
        {InputMode::zoom, {Mode::zoom, Mode::zoomOnSetDot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.table));
        expectChoicesAreKeysOfTheirRows(c.table, c.waits, toolKeys(c.table),
                                        [&](const Key& key) { return toolKeyFor(c.table, key); });
    }
}

// Alt-1 to Alt-8 is one row and one line, with a choice for each drawing that selects it.
TEST(ModeCommands, TheDrawingRangeGivesAChoiceForEachDrawing) {
    const std::vector<ModeKeyLine>& lines = modeKeyLines(InputMode::editor);
    const auto range = std::find_if(lines.begin(), lines.end(), [](const ModeKeyLine& line) {
        return line.line.find("Alt-1..Alt-8") != std::string::npos;
    });
    ASSERT_NE(range, lines.end());
    ASSERT_EQ(range->choices.size(), static_cast<std::size_t>(drawingCount));
    for (int drawing = 0; drawing < drawingCount; ++drawing) {
        const ModeKeyChoice& choice = range->choices[static_cast<std::size_t>(drawing)];
        EXPECT_EQ(choice.label, "Alt-" + std::to_string(drawing + 1));
        PreparedEditor editor(Mode::editor);
        editor.pass(choice.keys.at(0));
        EXPECT_EQ(editor.s.currentDrawing, drawing);
    }
}

// The bytes and shift byte of a user's press, as the keyboard model makes them.
TEST(ModeCommands, ChoicesCarryTheKeyTextAndShiftByteOfAPress) {
    struct Case {
        InputMode mode;
        const char* label;
        Key key;
    };
    const Case cases[] = {
        {InputMode::editor, "Alt-R", {std::string{'\0', 19}, shift::alt}},
        {InputMode::editor, "Alt-3", {std::string{'\0', 122}, shift::alt}},
        {InputMode::editor, "Ctrl-M", {"\r", shift::ctrl}},
        {InputMode::editor, "Enter", {"\r", 0}},
        {InputMode::editor, "Del", {std::string{'\0', 83}, 0}},
        {InputMode::editor, "F10", {std::string{'\0', 68}, 0}},
        {InputMode::editor, "Up", {std::string{'\0', 72}, 0}},
        {InputMode::editor, "RShift+2 down", {"2", shift::rightShift}},
        {InputMode::bitmap, "F", {"F", shift::leftShift}},
        {InputMode::bitmap, "f", {"f", 0}},
        {InputMode::bitmap, "Ctrl-M", {"\r", shift::ctrl}},
        {InputMode::recoveryOffer, "F12", {std::string{'\0', static_cast<char>(134)}, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Key> found;
        for (const ModeKeyLine& line : modeKeyLines(c.mode)) {
            for (const ModeKeyChoice& choice : line.choices) {
                if (choice.label == c.label) {
                    found = choice.keys;
                }
            }
        }
        ASSERT_EQ(found.size(), 1u) << c.label;
        EXPECT_EQ(found[0], c.key) << c.label << ": " << described(found[0]);
    }
}

} // namespace
} // namespace varnok
