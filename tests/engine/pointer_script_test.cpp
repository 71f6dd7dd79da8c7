// The pointer tokens of key scripts in a whole run: each becomes the keys a user would press, so
// what it does is undone by Alt-Backspace as those keys would be.

#include <gtest/gtest.h>

#include <string>

#include "support/script_run.hpp"

namespace varnok {
namespace {

using test::ScriptRun;

bool empty(Int glyph) {
    return showsEmpty(glyph);
}

TEST(PointerScript, AClickMovesTheCursorAndARightClickPlacesTheSymbol) {
    // Window cell (c, r) covers pixels 8c to 8c + 7, 8r to 8r + 7.
    EXPECT_EQ(ScriptRun("click 100 60").cursor(), std::make_pair(12, 7));
    EXPECT_EQ(ScriptRun("click 8 8").cursor(), std::make_pair(1, 1));
    EXPECT_EQ(ScriptRun("click 303 191").cursor(), std::make_pair(37, 23));
    // Rulers, the gap and the status line are no cells: the cursor stays.
    EXPECT_EQ(ScriptRun("click 3 60").cursor(), std::make_pair(18, 11));
    EXPECT_EQ(ScriptRun("click 306 60").cursor(), std::make_pair(18, 11));
    EXPECT_EQ(ScriptRun("click 100 195").cursor(), std::make_pair(18, 11));

    const ScriptRun placed("rclick 100 60");
    EXPECT_EQ(placed.cell(12, 7), selectedGlyph(placed.state()));
    EXPECT_EQ(placed.cursor(), std::make_pair(12, 7));
    const ScriptRun undone("rclick 100 60 Alt+Backspace");
    EXPECT_TRUE(empty(undone.cell(12, 7)));
}

TEST(PointerScript, ADragMarksTheSameAreaFromAnyCornerAndCtrlCCopiesIt) {
    // "AB" on row 5 from column 10, "CD" below: the area of columns 10..11, rows 5..6.
    const std::string text = "click 80 40 \"AB\" click 80 48 \"CD\" ";
    const std::string corners[] = {"drag 82 42 91 53", "drag 91 53 82 42", "drag 91 42 82 53",
                                   "drag 82 53 91 42"};
    for (const std::string& drag : corners) {
        SCOPED_TRACE(drag);
        const ScriptRun marked(text + drag);
        EXPECT_EQ(marked.state().mark.column, 10);
        EXPECT_EQ(marked.state().mark.row, 5);
        EXPECT_EQ(marked.cell(10, 5), markGlyph);
        EXPECT_EQ(marked.cursor(), std::make_pair(11, 6));
        const ScriptRun run(text + drag + " Ctrl+C");
        const AreaClipboard& copied = run.state().clipboard;
        EXPECT_EQ(copied.areaColumns, 1);
        EXPECT_EQ(copied.areaRows, 1);
        EXPECT_EQ(run.cell(10, 5), Int{'A'}) << "the mark gives the cell back after the copy";
    }
    // Pasted elsewhere and undone.
    const ScriptRun pasted(text + "drag 91 53 82 42 Ctrl+C click 160 120 Ctrl+P");
    EXPECT_EQ(pasted.cell(20, 15), Int{'A'});
    EXPECT_EQ(pasted.cell(21, 16), Int{'D'});
    const ScriptRun undone(text + "drag 91 53 82 42 Ctrl+C click 160 120 Ctrl+P Alt+Backspace");
    EXPECT_TRUE(empty(undone.cell(20, 15)));
    EXPECT_TRUE(empty(undone.cell(21, 16)));
    EXPECT_EQ(undone.cell(10, 5), Int{'A'});
}

TEST(PointerScript, PaletteClicksAndTheWheelMoveTheSelection) {
    struct Case {
        const char* script;
        int group;
        int row;
    };
    // Entry r of the palette column covers y = 9r to 9r + 8; the wheel away from the user is
    // PgUp, and PgUp and PgDn go on into the neighbouring group.
    const Case cases[] = {{"click 315 50", 0, 5},     {"click 312 0", 0, 0},
                          {"click 319 188", 0, 20},   {"wheel -3", 0, 3},
                          {"wheel -3 wheel 1", 0, 2}, {"wheel 5", 0, 0},
                          {"wheel -21", 1, 0},        {"rclick 315 50", 0, 5},
                          {"click 315 190", 0, 0},    {"Tab click 315 9", 1, 1}};
    for (const Case& c : cases) {
        const ScriptRun run(c.script);
        EXPECT_EQ(run.state().paletteGroup, c.group) << c.script;
        EXPECT_EQ(run.state().paletteRow, c.row) << c.script;
    }
}

TEST(PointerScript, BitmappedModeAndToolsMoveTheBoxOrTheCursorPixel) {
    // Ctrl-B puts the box on the cursor's cell (18, 11): pixel (144, 88).
    const ScriptRun box("Ctrl+B click 200 100");
    EXPECT_EQ(box.state().bitmap.pixelCursorX, 200);
    EXPECT_EQ(box.state().bitmap.pixelCursorY, 96);
    // A tool's cursor pixel is (x + 4, y + 3) of its box.
    const ScriptRun circle("Ctrl+B Ctrl+C click 150 120");
    EXPECT_EQ(circle.state().bitmap.pixelCursorX, 146);
    EXPECT_EQ(circle.state().bitmap.pixelCursorY, 117);
    const ScriptRun rectangleEdge("Ctrl+B Ctrl+R click 0 0");
    EXPECT_EQ(rectangleEdge.state().bitmap.pixelCursorX, 8);
    EXPECT_EQ(rectangleEdge.state().bitmap.pixelCursorY, 8);
}

TEST(PointerScript, ALineToolDragLeavesItsStrokeOfPixels) {
    const ScriptRun run("Ctrl+B Ctrl+L drag 50 50 90 70");
    const Screen& screen = run.ctx->screen;
    EXPECT_EQ(run.state().bitmap.pixelCursorX + 4, 90);
    EXPECT_EQ(run.state().bitmap.pixelCursorY + 3, 70);
    // Every column of the path has a set pixel on or next to the straight line (the end pixel
    // is the blinking cursor).
    for (int x = 50; x < 90; ++x) {
        const int y = 50 + (x - 50) / 2;
        const bool set =
            screen.pixel(x, y) == 3 || screen.pixel(x, y + 1) == 3 || screen.pixel(x, y - 1) == 3;
        EXPECT_TRUE(set) << "x " << x;
    }
    // Off the path, nothing.
    EXPECT_EQ(screen.pixel(70, 50), 0);
    EXPECT_EQ(screen.pixel(70, 70), 0);
}

TEST(PointerScript, HelpPagesAndDialoguesIgnoreTheClick) {
    // Two keys leave the two help pages; a click that gave keys would end them early and type
    // the rest into the drawing.
    const ScriptRun help("F1 click 100 60 \"x\" \"y\"");
    EXPECT_EQ(help.cursor(), std::make_pair(18, 11));
    EXPECT_TRUE(empty(help.cell(18, 11)));
    // The load prompt takes only its keys: the name typed after the click is the name asked for.
    const ScriptRun prompt("F3 click 100 60 wheel 2 Esc");
    EXPECT_EQ(prompt.cursor(), std::make_pair(18, 11));
    EXPECT_EQ(prompt.state().paletteRow, 0);
}

TEST(PointerScript, TokensNeedTheirNumbers) {
    const char* bad[] = {"click 320 0", "click 0 200", "click 5",      "click -1 0",
                         "rclick x 1",  "drag 1 2 3",  "wheel x",      "wheel",
                         "wheel 1000",  "click 1 2.5", "click \"1\" 2"};
    for (const char* script : bad) {
        EXPECT_THROW(parseKeyScript(script), KeyScriptError) << script;
    }
    const auto events = parseKeyScript("click 0 0 drag 319 199 1 2 wheel -3 rclick 5 6");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].gesture, ScriptEvent::Gesture::drag);
    EXPECT_EQ(events[1].to, (app::ScreenPoint{1, 2}));
    EXPECT_EQ(events[2].notches, -3);
    EXPECT_EQ(events[3].gesture, ScriptEvent::Gesture::rightClick);
}

} // namespace
} // namespace varnok
