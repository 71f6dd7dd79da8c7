// The side panel's content as plain data: what every front end shows beside the screen.

#include "engine/panel_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/shape_modes.hpp"
#include "editor/key_table.hpp"
#include "support/test_context.hpp"

namespace varnok::app {
namespace {

TEST(PanelModel, NamesTheDrawingItsMarkTheModeAndThePaletteGroup) {
    // The model counts for people, the state from 0: drawing 2 is shown as 3 and palette group 0
    // as 1. Code that mixes the two counts is off by one, so the test uses a drawing other than
    // the first.
    test::TestContext t;
    t.fillSyntheticGlyphs();
    EditorState& s = t.ctx.state;
    s.currentDrawing = 2;
    s.drawingNames[2] = "amp";
    // A symbol's glyph follows from group and row as 128 + 84 * group + 4 * row, since a group has
    // 21 entries of four glyphs each. Group 0, row 7 gives 128 + 28 = 156; group 3, row 0 below
    // gives 128 + 252 = 380.
    s.paletteGroup = 0;
    s.paletteRow = 7;
    t.ctx.unsaved.setMarked(2);
    NoticeLog notices;
    const PanelModel model = panelModel(t.ctx, InputMode::lineTool, true, notices);
    EXPECT_EQ(model.drawingNumber, 3);
    EXPECT_EQ(model.drawingName, "amp");
    EXPECT_TRUE(model.unsaved);
    EXPECT_EQ(model.mode, "bit-mapped mode: line tool");
    EXPECT_FALSE(model.keys.empty());
    EXPECT_EQ(model.paletteGroup, 1);
    // An ASSERT, because the lines below index the vector; with a shorter one the test must stop
    // here and not read past its end.
    ASSERT_EQ(model.symbols.size(), 21u);
    // Entry 7 of the first group of set E: glyph 156, the resistor (docs/SYMBOLS.md).
    EXPECT_EQ(model.symbols[7].glyph, 156);
    EXPECT_EQ(model.symbols[7].name, "resistor");
    // The rows and pixels are compared with the state's own table, which holds synthetic glyphs
    // here, so the panel has to draw what the table holds now and not a fixed picture.
    EXPECT_EQ(model.symbols[7].rows, s.glyphTable.rowsOf(156));
    EXPECT_EQ(model.symbols[7].pixels, s.glyphTable.pixelsOf(156));
    for (std::size_t i = 0; i < model.symbols.size(); ++i) {
        EXPECT_EQ(model.symbols[i].selected, i == 7) << i;
    }

    // Only the set's letter changes, not the row: the same entry 7 is then named from set G. The
    // name comes from the letter, whatever pixels the glyph table holds.
    s.glyphSetLetter = "G";
    s.drawingNames[2] = "1hp"; // no name yet
    EXPECT_EQ(panelModel(t.ctx, InputMode::lineTool, true, notices).symbols[7].name, "and-ml");
    s.paletteGroup = 3;
    const PanelModel other = panelModel(t.ctx, InputMode::lineTool, true, notices);
    EXPECT_EQ(other.paletteGroup, 4);
    EXPECT_EQ(other.symbols[0].glyph, 128 + 3 * 84);
    // The placeholder in the state does not reach the panel: it is given as an empty name, which a
    // front end can tell from a real one.
    EXPECT_EQ(other.drawingName, "");
}

TEST(PanelModel, BeforeTheEditorRunsThereIsNoPalette) {
    test::TestContext t;
    // The fourth argument says whether the editor has started. While it is false the symbols stay
    // empty, so a host must not index them without looking at the size first.
    const PanelModel model = panelModel(t.ctx, InputMode::startUp, false, NoticeLog{});
    EXPECT_TRUE(model.symbols.empty());
    EXPECT_EQ(model.mode, "start-up questions");
}

TEST(PanelModel, EveryModeHasANameAndKeys) {
    std::set<std::string> names;
    // The loop casts each number below inputModeCount, so a mode added to the enumeration is
    // tested without being listed here. This needs the enumerators to run from 0 without gaps.
    for (int m = 0; m < inputModeCount; ++m) {
        const auto mode = static_cast<InputMode>(m);
        EXPECT_FALSE(modeName(mode).empty()) << m;
        // insert() gives false in second when the name is already in the set, so two modes that
        // share a name fail at the later one.
        EXPECT_TRUE(names.insert(modeName(mode)).second) << modeName(mode) << ": named twice";
        EXPECT_FALSE(modeKeys(mode).empty()) << modeName(mode);
    }
}

// Lines stay short, so a narrow panel shows them whole; every choice is named and sends a key.
TEST(PanelModel, KeyLinesAreShortAndEveryChoiceSendsKeys) {
    for (int m = 0; m < inputModeCount; ++m) {
        for (const PanelKey& line : modeKeys(static_cast<InputMode>(m))) {
            EXPECT_LE(line.line.size(), 27u) << line.line;
            for (const PanelKeyChoice& choice : line.choices) {
                EXPECT_FALSE(choice.label.empty()) << line.line;
                EXPECT_FALSE(choice.keys.empty()) << line.line << ": " << choice.label;
                for (const Key& key : choice.keys) {
                    // A choice is a list of keys to send in order, so one that is not empty could
                    // still hold a key that stands for nothing; each is looked at.
                    EXPECT_FALSE(key.none()) << line.line << ": " << choice.label;
                }
            }
        }
    }
}

// Collects the lines in the panel's order and keeps repeats, because expectEveryRowListed counts
// them to find a line shown twice.
std::vector<std::string> keyLines(InputMode mode) {
    std::vector<std::string> lines;
    for (const PanelKey& key : modeKeys(mode)) {
        lines.push_back(key.line);
    }
    return lines;
}

bool lists(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The panel's keys are the mode's table: every row's line is there, once, and names its key.
template <typename Rows> void expectEveryRowListed(InputMode mode, Rows rows) {
    // The check runs from the table to the panel: each row's line must be found whole, and must
    // contain the text of its key. Panel lines that come from no row are let through, as long as
    // they are not repeated.
    const std::vector<std::string> keys = keyLines(mode);
    for (const auto& row : rows) {
        EXPECT_TRUE(lists(keys, row.line)) << row.keys;
        EXPECT_NE(std::string(row.line).find(row.keys), std::string::npos)
            << row.line << " does not name " << row.keys;
    }
    for (const std::string& line : keys) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), line), 1) << line;
    }
}

TEST(PanelModel, ListsEveryKeyOfTheModesTable) {
    expectEveryRowListed(InputMode::editor, editorCommands());
    expectEveryRowListed(InputMode::bitmap, bitmapCommands());
    for (InputMode tool :
         {InputMode::lineTool, InputMode::circleTool, InputMode::rectangleTool, InputMode::zoom}) {
        // With an empty table the loop over its rows would check nothing and pass, so the table is
        // first required to have some.
        EXPECT_FALSE(toolKeys(tool).empty());
        expectEveryRowListed(tool, toolKeys(tool));
    }
    // The keys a shorter hand-kept list once left out.
    const std::vector<std::string> editor = keyLines(InputMode::editor);
    for (const char* name : {"Alt-R", "Alt-W", "Alt-E", "Alt-T", "Alt-G", "F2", "F3", "F4", "F5",
                             "F6", "F7", "F8", "a character"}) {
        // A part of the line is enough for a match here, since a line holds more than the name of
        // its key.
        EXPECT_TRUE(std::any_of(editor.begin(), editor.end(), [&](const std::string& line) {
            return line.find(name) != std::string::npos;
        })) << name;
    }
}

TEST(PanelModel, TheHostsOwnKeysFollowTheModes) {
    test::TestContext t;
    const std::vector<std::string> host{"F11 full screen", "F12 picture"};
    PanelInputs inputs;
    inputs.hostKeys = host;
    const PanelModel model = panelModel(t.ctx, InputMode::editor, true, NoticeLog{}, inputs);
    const std::vector<PanelKey> mode = modeKeys(InputMode::editor);
    // The size is asserted first because std::equal below is given no end for the model's keys: it
    // reads mode.size() of them whatever is there.
    ASSERT_EQ(model.keys.size(), mode.size() + host.size());
    EXPECT_TRUE(std::equal(mode.begin(), mode.end(), model.keys.begin()));
    EXPECT_EQ(model.keys[mode.size()].line, host[0]);
    EXPECT_EQ(model.keys.back().line, host[1]);
    // Without host keys the list is exactly the mode's own, with nothing added at its end.
    EXPECT_EQ(panelModel(t.ctx, InputMode::editor, true, NoticeLog{}).keys, mode);
}

// The editor with its window moved into the drawing and a few cells placed.
struct ShownDrawing {
    test::TestContext t;
    // A reference into the context above, so t must stay declared before s: members are
    // initialised in the order of their declaration. A copy of this struct would still refer to
    // the state of the one it was copied from.
    EditorState& s = t.ctx.state;
    ShownDrawing() {
        t.fillSyntheticGlyphs();
        // The window's offset is added to a window cell to get the numbers on the rulers: window
        // cell (3, 4) is column 3 + 10 = 13 and row 4 + 5 = 9. Both offsets differ from 0 and from
        // each other, so leaving one out or swapping them shows in the tests.
        s.windowLeft = 10;
        s.windowTop = 5;
        setWindowCell(s, 3, 4, 156);  // the resistor
        setWindowCell(s, 4, 4, 158);  // the resistor, turned twice
        setWindowCell(s, 5, 4, 9000); // names no glyph
        // The cursor is set on the turned resistor in window cell (4, 4), which the tests expect
        // back as column 14, row 9, glyph 158.
        s.cursorColumn = 4;
        s.cursorRow = 4;
    }
    // Makes a whole model with the editor started and no notices, and returns its readout alone,
    // so that a test varies only the mode, the pointer and the start of a drag. The pointer is
    // also where a drag has got to.
    PanelReadout readout(InputMode mode, std::optional<ScreenPoint> pointer,
                         std::optional<ScreenPoint> dragFrom = std::nullopt) {
        PanelInputs inputs;
        inputs.pointer = pointer;
        inputs.dragFrom = dragFrom;
        return panelModel(t.ctx, mode, true, NoticeLog{}, inputs).readout;
    }
};

TEST(PanelModel, TellsTheCellUnderThePointerAsTheRulersCountIt) {
    struct Case {
        ScreenPoint at;
        bool cell;
        int column, row, glyph;
        const char* name;
    };
    // A pointer's cell is its pixel divided by 8 and rounded down: (31, 39) is still window cell
    // (3, 4), shown as 13, 9, and (32, 32) is already (4, 4). Window column 0 and row 0 belong to
    // the rulers, so (8, 8) is the first cell of the drawing, shown as 11, 6.
    const Case cases[] = {
        {{3 * 8, 4 * 8}, true, 13, 9, 156, "resistor"},         // the cell's first pixel
        {{3 * 8 + 7, 4 * 8 + 7}, true, 13, 9, 156, "resistor"}, // and its last
        {{4 * 8 + 2, 4 * 8 + 2}, true, 14, 9, 158, "resistor"}, // a turn of it
        {{5 * 8, 4 * 8}, true, 15, 9, 9000, ""},
        {{8, 8}, true, 11, 6, 0, ""},
        {{4, 40}, false, 0, 0, 0, ""},   // the row ruler
        {{40, 4}, false, 0, 0, 0, ""},   // the column ruler
        {{314, 20}, false, 0, 0, 0, ""}, // the palette
    };
    ShownDrawing d;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        const PanelReadout readout = d.readout(InputMode::editor, c.at);
        // ASSERT and not EXPECT for both optionals, as they are dereferenced below. The outline is
        // there exactly when the cell is.
        ASSERT_EQ(readout.pointerCell.has_value(), c.cell);
        ASSERT_EQ(readout.hoverOutline.has_value(), c.cell);
        EXPECT_FALSE(readout.glyphPixel.has_value()) << "the editor has no pixels";
        if (c.cell) {
            EXPECT_EQ(*readout.pointerCell, (PanelCell{c.column, c.row, c.glyph, c.name}));
            // Dividing and multiplying whole numbers drops the remainder and gives the cell's
            // first pixel; the outline's last pixel is included, hence + 7. For (31, 39) that is
            // 24, 32 to 31, 39.
            const int x = c.at.x / 8 * 8;
            const int y = c.at.y / 8 * 8;
            EXPECT_EQ(*readout.hoverOutline, (ScreenRect{x, y, x + 7, y + 7}));
        }
    }
    // The whole readout is compared: a pointer on a ruler must leave no trace in it, as if there
    // were no pointer at all.
    EXPECT_EQ(d.readout(InputMode::editor, std::nullopt), d.readout(InputMode::editor, {{4, 40}}));
}

TEST(PanelModel, TellsTheCursorsCellAndTheSelectedSymbolWithItsTurn) {
    ShownDrawing d;
    d.s.paletteGroup = 0;
    d.s.paletteRow = 7;
    // The turn is told apart from the symbol: selectedGlyph stays at the unturned 156 and turn
    // says 2. A placed cell is the other way round, its glyph 158 having the turn in it while the
    // name is that of the unturned symbol.
    d.s.glyphVariant = 2;
    const PanelReadout readout = d.readout(InputMode::editor, std::nullopt);
    EXPECT_EQ(readout.cursorCell, (PanelCell{14, 9, 158, "resistor"}));
    EXPECT_EQ(readout.selectedGlyph, 156);
    EXPECT_EQ(readout.selectedName, "resistor");
    EXPECT_EQ(readout.turn, 2);
    EXPECT_EQ(panelModel(d.t.ctx, InputMode::help, true, NoticeLog{}).readout.cursorCell,
              std::nullopt)
        << "the help hides the drawing";
    // Compared with a default readout, so a new field must also keep its default value until the
    // editor runs, or this fails.
    EXPECT_EQ(panelModel(d.t.ctx, InputMode::startUp, false, NoticeLog{}).readout, PanelReadout{})
        << "nothing before the editor runs";
}

TEST(PanelModel, TheBitMappedModeTellsThePixelUnderThePointer) {
    ShownDrawing d;
    for (InputMode mode : {InputMode::bitmap, InputMode::lineTool, InputMode::circleTool,
                           InputMode::rectangleTool}) {
        // The glyph's pixel is what remains of the pointer after whole cells of 8: (29, 34) lies
        // in window cell (3, 4) at 29 - 24 = 5 and 34 - 32 = 2.
        const PanelReadout readout = d.readout(mode, {{3 * 8 + 5, 4 * 8 + 2}});
        EXPECT_EQ(readout.glyphPixel, (ScreenPoint{5, 2}));
        ASSERT_TRUE(readout.pointerCell.has_value());
        EXPECT_EQ(readout.pointerCell->glyph, 156);
    }
    // The very point that has just named a cell and a pixel must name neither here, so the mode
    // decides and not the position.
    const PanelReadout zoom = d.readout(InputMode::zoom, {{3 * 8 + 5, 4 * 8 + 2}});
    EXPECT_FALSE(zoom.pointerCell.has_value()) << "the zoom shows no drawing cells";
    EXPECT_FALSE(zoom.glyphPixel.has_value());
}

// The hosts keep the readout's lines by these, not by the mode's name: the turn keys where Alt-R
// turns, the pixel line where the pointer can be on a glyph's pixel, also while it is not.
TEST(PanelModel, TheReadoutSaysWhichLinesTheModeHas) {
    ShownDrawing d;
    struct Case {
        InputMode mode;
        bool turns, tellsPixel;
    };
    for (const Case& c :
         {Case{InputMode::editor, true, false}, Case{InputMode::bitmap, false, true},
          Case{InputMode::lineTool, false, true}, Case{InputMode::rectangleTool, false, true},
          Case{InputMode::zoom, false, false}, Case{InputMode::help, false, false},
          Case{InputMode::loadName, false, false}}) {
        SCOPED_TRACE(modeName(c.mode));
        // No pointer is given in any of the cases, so both flags have to come from the mode alone.
        const PanelReadout readout = d.readout(c.mode, std::nullopt);
        EXPECT_EQ(readout.turns, c.turns);
        EXPECT_EQ(readout.tellsPixel, c.tellsPixel);
    }
}

TEST(PanelModel, ADragOutlinesTheCellsItWillMark) {
    struct Case {
        InputMode mode;
        ScreenPoint from, to;
        std::optional<ScreenRect> outline;
    };
    // The outline runs over whole cells from the smaller to the larger column and row, whichever
    // end the drag began at. (20, 20) is cell (2, 2) and (44, 12) is cell (5, 1): columns 2 to 5
    // and rows 1 to 2 give pixels 16 to 47 and 8 to 23. In the clamped case x 314 would be column
    // 39, past the last window column 37, so the outline ends at 37 * 8 + 7 = 303.
    const Case cases[] = {
        {InputMode::editor, {20, 20}, {44, 12}, ScreenRect{16, 8, 47, 23}},
        {InputMode::editor, {44, 12}, {20, 20}, ScreenRect{16, 8, 47, 23}},
        {InputMode::editor, {20, 20}, {22, 17}, std::nullopt}, // one cell: a click
        {InputMode::editor, {4, 20}, {44, 12}, std::nullopt},  // began on the ruler
        {InputMode::editor, {300, 180}, {314, 190}, ScreenRect{296, 176, 303, 191}}, // clamped
        {InputMode::bitmap, {20, 20}, {44, 12}, std::nullopt}, // a click moves the box
    };
    ShownDrawing d;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        // The order matters: readout takes the pointer first and the drag's start last, so the
        // case's end is passed before its beginning.
        EXPECT_EQ(d.readout(c.mode, c.to, c.from).dragOutline, c.outline);
    }
}

// Each question says what it asks and takes; the other modes ask nothing.
TEST(PanelModel, EveryQuestionSaysWhatItTakes) {
    struct Case {
        InputMode mode;
        int fieldLength;
        const char* answers;
        const char* helpSays; // a part of some help line
    };
    // A mode has one row for each help line looked for, which is why the size and set questions
    // come twice. Only the two name questions have a field length, and these give no list of
    // answers.
    const Case cases[] = {
        {InputMode::driveQuestion, 0, "A, B, C or D", "directory"},
        {InputMode::printerQuestion, 0, "N or Y", "Y: type the printer's codes"},
        {InputMode::printerCodes, 0, "numbers", "separated by commas"},
        {InputMode::sizeQuestion, 0, "S or L", "98 columns"},
        {InputMode::sizeQuestion, 0, "S or L", "130 columns"},
        {InputMode::setQuestion, 0, "E or G", "E: discrete electronics"},
        {InputMode::setQuestion, 0, "E or G", "G: logic"},
        {InputMode::loadName, 3, "", "Backspace empties"},
        {InputMode::saveName, 3, "", "Backspace empties"},
        {InputMode::setMenu, 0, "E, L or C, upper case only", "ENTER 4 NAMES"},
        {InputMode::fourNames, 0, "four names, separated by commas", "separated by commas"},
        {InputMode::exitQuestion, 0, "Y or N", "N: back to the editor"},
        {InputMode::saveGlyphsQuestion, 0, "Y or N", "4096"},
        {InputMode::printMode, 0, "F or C", "F: fast"},
        {InputMode::printStrikes, 0, "1 to 8", "1 to 8"},
        {InputMode::printOutput, 0, "P or N", "N: negative"},
        {InputMode::eraseQuestion, 0, "Y or N", "your own"},
        {InputMode::padTarget, 0, "1 to 6", "drawing 1 to 6"},
    };
    test::TestContext t;
    for (const Case& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        // The questions are made with the editor not started, also those asked from within it:
        // what a question says must not depend on that flag.
        const auto question = panelModel(t.ctx, c.mode, false, NoticeLog{}).question;
        ASSERT_TRUE(question.has_value());
        EXPECT_FALSE(question->title.empty());
        EXPECT_EQ(question->fieldLength, c.fieldLength);
        EXPECT_EQ(question->answers, c.answers);
        // Some help line has to contain the words; the rest of its text and the order of the lines
        // are left free.
        EXPECT_TRUE(
            std::any_of(question->help.begin(), question->help.end(), [&](const std::string& line) {
                return line.find(c.helpSays) != std::string::npos;
            }));
        EXPECT_NE(modeName(c.mode), modeName(InputMode::dialogue));
    }
    for (InputMode mode : {InputMode::editor, InputMode::dialogue, InputMode::startUp,
                           InputMode::recoveryOffer, InputMode::help}) {
        EXPECT_FALSE(panelModel(t.ctx, mode, true, NoticeLog{}).question.has_value());
    }
}

TEST(PanelModel, TheDriveQuestionSaysWhereEachDriveIs) {
    test::TestContext t;
    const auto question = panelModel(t.ctx, InputMode::driveQuestion, false, NoticeLog{}).question;
    ASSERT_TRUE(question.has_value());
    const auto& help = question->help;
    // Here the whole line must match, unlike the search for a part of one above: the drive's
    // letter, a colon and the directory exactly as the context's path prints it.
    EXPECT_NE(std::find(help.begin(), help.end(), "A: " + t.drive.path().string()), help.end());
    EXPECT_NE(std::find(help.begin(), help.end(), "B: no directory"), help.end());
}

// A file's last change at a given time_t, on a minute's half so that no rounding moves it.
void writeFileAt(const std::filesystem::path& path, std::size_t size, std::time_t at) {
    // The stream is a temporary, so it is closed at the end of this statement. It has to be closed
    // before the time is set, as a later write of its buffer would change the file's time again.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(at)));
}

// The expected text is made in local time, as the panel's date is, so the test holds in whatever
// time zone it runs. The seconds are left out.
std::string localMinute(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Goes through the same code-to-key step for each character, so a capital becomes its key with
// shift held, as the check of "A" below spells out.
std::vector<Key> typedKeys(const std::string& text) {
    std::vector<Key> keys;
    for (const char c : text) {
        keys.push_back(keyForCode(character(c)));
    }
    return keys;
}

// While a name is asked the panel lists the data drive's drawings, each with the keys a click
// types; other files and directories are left out.
TEST(PanelModel, NameQuestionsListTheDrivesDrawingsWithTheKeysThatTypeThem) {
    test::TestContext t;
    const std::filesystem::path drive = t.drive.path();
    // The number is 60 * 29966667, so a conversion between the clocks that lost even a fraction of
    // a second would show the minute before. The hour added for the second file keeps it on an
    // edge too.
    const std::time_t at = 1798000020; // on a minute's edge, which must not show the minute before
    writeFileAt(drive / "VNK-ART.ABC", 10, at);
    writeFileAt(drive / "vnk-art.low", 3, at + 3600);
    // This file and the next differ from a drawing in the part before the dot, while the directory
    // below has a drawing's name and is left out for not being a file.
    writeFileAt(drive / "VNK-ART4.FLS", 5, at);
    writeFileAt(drive / "VNK-CHR.DAE", 5, at);
    std::filesystem::create_directory(drive / "VNK-ART.DIR");

    // The lambda returns the list by value, so it outlives the model made for the call. value()
    // throws if the mode asks no question, which fails the test instead of reading an empty
    // optional.
    const auto filesIn = [&](InputMode mode) {
        return panelModel(t.ctx, mode, true, NoticeLog{}).question.value().files;
    };
    const std::vector<PanelFile> load = filesIn(InputMode::loadName);
    ASSERT_EQ(load.size(), 2u);
    EXPECT_EQ(load[0].name, "ABC");
    EXPECT_EQ(load[0].size, 10u);
    EXPECT_EQ(load[0].date, localMinute(at));
    EXPECT_EQ(load[1].name, "LOW") << "as lookups see it";
    EXPECT_EQ(load[1].date, localMinute(at + 3600));
    // The full sequence for a click on ABC is Backspace, A, B, C. No Enter follows, so a click
    // only fills the field and the user still confirms it.
    std::vector<Key> typed{keyForCode(key::backspace)};
    const std::vector<Key> abc = typedKeys("ABC");
    typed.insert(typed.end(), abc.begin(), abc.end());
    EXPECT_EQ(load[0].keys, typed) << "Backspace empties the field, then the name";
    EXPECT_EQ(load[0].keys[1], (Key{"A", shift::leftShift}));
    EXPECT_EQ(filesIn(InputMode::saveName), load);
    // Four names go into one line of text, so a click adds the name and a comma and sends no
    // Backspace, which here would take away from what is already typed.
    EXPECT_EQ(filesIn(InputMode::fourNames)[0].keys, typedKeys("ABC,"));
    // The set question still shows the drawings, but with no keys to send, so a host has to take
    // an empty list of keys as an entry that does nothing when clicked.
    const std::vector<PanelFile> set = filesIn(InputMode::setQuestion);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_TRUE(set[0].keys.empty()) << "the set question takes no drawing's name";
    EXPECT_TRUE(filesIn(InputMode::exitQuestion).empty());

    // A drive without a directory gives an empty list and no error, and the question itself is
    // still there.
    t.ctx.state.driveLetter = "b"; // a drive without a directory
    EXPECT_TRUE(filesIn(InputMode::loadName).empty());
}

TEST(PanelModel, TheSetQuestionShowsTheFirstPaletteGroupOfEachSet) {
    // The glyph table is not filled here, unlike in the tests above, so rows that are not blank
    // can only come from the sets themselves. The question is asked before a set has been chosen.
    test::TestContext t;
    const auto question = panelModel(t.ctx, InputMode::setQuestion, false, NoticeLog{}).question;
    ASSERT_TRUE(question.has_value());
    ASSERT_EQ(question->palettes.size(), 2u);
    const PanelPalette& e = question->palettes[0];
    const PanelPalette& g = question->palettes[1];
    EXPECT_EQ(e.set, "E");
    EXPECT_EQ(g.set, "G");
    ASSERT_EQ(e.symbols.size(), 21u);
    ASSERT_EQ(g.symbols.size(), 21u);
    EXPECT_EQ(e.symbols[7].glyph, 156);
    EXPECT_EQ(e.symbols[7].name, "resistor");
    EXPECT_EQ(g.symbols[7].name, "and-ml");
    EXPECT_NE(e.symbols[7].rows, g.symbols[7].rows) << "each set's own glyphs";
    EXPECT_NE(e.symbols[7].rows, GlyphRows{}) << "the shipped glyphs, not the state's empty ones";
    EXPECT_FALSE(panelModel(t.ctx, InputMode::sizeQuestion, false, NoticeLog{})
                     .question.value()
                     .palettes.size());
}

// Asked to end (F10's questions, a window closed), the panel names the drawings not saved.
TEST(PanelModel, WhenTheProgramIsAskedToEndItNamesTheDrawingsNotSaved) {
    test::TestContext t;
    EditorState& s = t.ctx.state;
    // The names' index is one less than the number shown: 1 is drawing 2, 2 is drawing 3 and 5 is
    // drawing 6.
    s.drawingNames[1] = "ABC";
    s.drawingNames[2] = "1hp";
    s.drawingNames[5] = "DEF"; // named, and saved
    // Placing a cell in drawings 1 and 2 of the store is what makes them count as not saved;
    // nothing marks them by hand. Drawing 5 is left untouched, so it must stay out of the list
    // although it has a name.
    s.drawingStore.set(5, 5, 1, 200);
    s.drawingStore.set(5, 5, 2, 200);
    const std::vector<std::string> named{"drawing 2 ABC", "drawing 3 (no name)"};
    PanelInputs closed;
    closed.closeAsked = true;
    struct Case {
        InputMode mode;
        bool closeAsked;
        bool ending;
    };
    const Case cases[] = {
        {InputMode::exitQuestion, false, true}, {InputMode::saveGlyphsQuestion, false, true},
        {InputMode::editor, true, true},        {InputMode::loadName, true, true},
        {InputMode::editor, false, false},      {InputMode::saveName, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        // Ending has two causes, either of which is enough: the mode is one of the two closing
        // questions, or the host says a close was asked for. The same drawings are unsaved in
        // every case, yet they are listed only while ending.
        const PanelModel model =
            panelModel(t.ctx, c.mode, true, NoticeLog{}, c.closeAsked ? closed : PanelInputs{});
        EXPECT_EQ(model.ending, c.ending);
        EXPECT_EQ(model.unsavedDrawings, c.ending ? named : std::vector<std::string>{});
    }
    // Once both are cleared the list is empty even at the exit question, so an empty list does not
    // mean that the program is not ending.
    t.ctx.unsaved.clear(s.drawingStore, 1);
    t.ctx.unsaved.clear(s.drawingStore, 2);
    EXPECT_TRUE(
        panelModel(t.ctx, InputMode::exitQuestion, true, NoticeLog{}).unsavedDrawings.empty());
}

TEST(PanelModel, NoticesAreKeptNewestFirstAndOnlyTheLastFew) {
    NoticeLog notices;
    notices.add("");
    for (int i = 1; i <= 9; ++i) {
        notices.add("notice " + std::to_string(i));
    }
    ASSERT_EQ(notices.newestFirst().size(), NoticeLog::kept);
    EXPECT_EQ(notices.newestFirst().front(), "notice 9");
    // Of nine notices the newest is 9 and the oldest kept is 9 - kept + 1: if four were kept, that
    // would be notice 6. The sum holds only while kept is at most 9, so a larger log needs more
    // notices added above.
    EXPECT_EQ(notices.newestFirst().back(), "notice " + std::to_string(10 - NoticeLog::kept));
}

struct ModelChange {
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing; each gets the
    // model to change as its argument.
    void (*change)(PanelModel&);
    // True also where nothing or only the revision changes: it says that everything outside the
    // readout's lines still shows the same, not that the readout differs.
    bool readoutAlone;
};

// One part of a model changed at a time: whether the readout may still be laid out alone.
const ModelChange modelChanges[] = {
    {"nothing", [](PanelModel&) {}, true},
    {"the cursor's cell",
     [](PanelModel& m) {
         // A change must give a value the base model does not have, or the row tests nothing. The
         // base cursor cell is column 14, row 9, glyph 158.
         m.readout.cursorCell = PanelCell{2, 3, 97, ""};
     },
     true},
    {"the pointer's cell",
     [](PanelModel& m) {
         m.readout.pointerCell = PanelCell{1, 1, 0, ""};
     },
     true},
    {"the glyph pixel",
     [](PanelModel& m) {
         m.readout.glyphPixel = ScreenPoint{1, 2};
     },
     true},
    {"the selected symbol",
     [](PanelModel& m) {
         m.readout.selectedGlyph = 130;
         m.readout.selectedName = "x";
     },
     true},
    {"the outlines",
     [](PanelModel& m) {
         m.readout.hoverOutline = ScreenRect{0, 0, 7, 7};
         m.readout.dragOutline = ScreenRect{0, 0, 15, 7};
     },
     true},
    {"the pixel line", [](PanelModel& m) { m.readout.tellsPixel = !m.readout.tellsPixel; }, true},
    {"the revision", [](PanelModel& m) { m.revision.value += 7; }, true},
    {"the turn", [](PanelModel& m) { m.readout.turn = (m.readout.turn + 1) % 4; }, false},
    {"the turn keys", [](PanelModel& m) { m.readout.turns = !m.readout.turns; }, false},
    {"the drawing", [](PanelModel& m) { m.drawingNumber = 2; }, false},
    {"the name", [](PanelModel& m) { m.drawingName = "amp"; }, false},
    {"the unsaved mark", [](PanelModel& m) { m.unsaved = !m.unsaved; }, false},
    {"the mode", [](PanelModel& m) { m.mode = "help"; }, false},
    {"started", [](PanelModel& m) { m.started = !m.started; }, false},
    {"the palette group", [](PanelModel& m) { m.paletteGroup = 2; }, false},
    {"a symbol", [](PanelModel& m) { m.symbols[3].selected = !m.symbols[3].selected; }, false},
    {"a key line", [](PanelModel& m) { m.keys.pop_back(); }, false},
    {"a notice", [](PanelModel& m) { m.notices.push_back("saved"); }, false},
    {"the offer", [](PanelModel& m) { m.offer = sessionOffer; }, false},
    {"a question", [](PanelModel& m) { m.question = PanelQuestion{}; }, false},
    {"ending", [](PanelModel& m) { m.ending = !m.ending; }, false},
    {"the drawings not saved",
     [](PanelModel& m) { m.unsavedDrawings.push_back("drawing 2 (no name)"); }, false},
};

// A host lays the readout out alone only while the rest would show the same: every part of the
// model outside the readout's lines counts, the turn too (the palette's controls show it).
TEST(PanelModel, OnlyTheReadoutsLinesMayDifferForTheReadoutToBeLaidOutAlone) {
    ShownDrawing d;
    // Row 7 is the selected one, so the row of the table that flips symbols[3] really gives a
    // second selected symbol; the editor must be started for that index to exist.
    d.s.paletteGroup = 0;
    d.s.paletteRow = 7;
    NoticeLog notices;
    const PanelModel base = panelModel(d.t.ctx, InputMode::editor, true, notices);
    for (const ModelChange& c : modelChanges) {
        // A fresh copy for each row, so that changes do not add up and a failure points at one
        // part.
        PanelModel changed = base;
        c.change(changed);
        EXPECT_EQ(sameOutsideReadout(base, changed), c.readoutAlone) << c.what;
        // Asked both ways round, since a comparison that looks only at what one side has would
        // miss a part added on the other, such as a notice.
        EXPECT_EQ(sameOutsideReadout(changed, base), c.readoutAlone) << c.what;
    }
}

// The engine gives a model its revisions so that hosts compare nothing else: one that shows the
// same keeps both, one whose readout's lines alone differ keeps the outside revision, any other
// change takes new ones; so does a model after one made by no engine.
TEST(PanelModel, ARevisionIsKeptExactlyWhileTheModelShowsTheSame) {
    ShownDrawing d;
    d.s.paletteGroup = 0;
    d.s.paletteRow = 7;
    NoticeLog notices;
    PanelModel base = panelModel(d.t.ctx, InputMode::editor, true, notices);
    // The counter from which revise takes new numbers. It has to live as long as the models do:
    // started again, it would hand out numbers already in use and a host would take a changed
    // model for the old one.
    std::uint64_t made = 0;
    // The first model is compared with a default one, which no engine made, so it must take
    // numbers of its own; 0 stays the sign of a model without a revision.
    revise(base, PanelModel{}, false, made);
    ASSERT_NE(base.revision.value, 0u) << "none made before";
    ASSERT_NE(base.outside.value, 0u);
    for (const ModelChange& c : modelChanges) {
        PanelModel changed = base;
        c.change(changed);
        // The counter runs on through the loop while each row is compared with the same base, so a
        // new number must be above all those given to earlier rows, not merely different from the
        // base's.
        const std::uint64_t before = made;
        revise(changed, base, false, made);
        const bool same = changed == base;
        // There are three outcomes. An unchanged model keeps both numbers; a moved cursor cell
        // takes a new revision and keeps outside; a turn takes new ones for both, as the palette's
        // controls show it.
        EXPECT_EQ(changed.revision.value == base.revision.value, same) << c.what;
        EXPECT_EQ(changed.outside.value == base.outside.value, c.readoutAlone) << c.what;
        if (!same) {
            EXPECT_GT(changed.revision.value, before) << c.what << ": one not given before";
        }
        if (!c.readoutAlone) {
            EXPECT_GT(changed.outside.value, before) << c.what << ": one not given before";
        }
    }
}

} // namespace
} // namespace varnok::app
