/*
 * Shows the two keyboard help pages one after the other, with a key press after each. The texts
 * sit in page tables with fixed rows, and one routine draws the frame and the lines for both. The
 * display is in text mode meanwhile, so the editor screen is lost and has to be drawn anew. That
 * redraw ends by restoring the saved cursor, which is why the cursor is saved before anything
 * else.
 */
#include "editor/help_screen.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
// Character 24 of the display's character set is an upward arrow.
const std::string arrow(1, '\x18');

// The left text starts in column 3 and the right one in column 42. A left text therefore has room
// for 39 characters and a right one for 38, as column 80 belongs to the frame; nothing here cuts a
// longer one.
struct HelpLine {
    int row;
    std::string left;
    std::string right;
};

// The views point at string literals, which last for the whole run. The lines own their text
// because some are put together with the arrow at run time.
struct HelpPage {
    // Printed from column 18 on both pages; only the subtitle has a column of its own, as the
    // subtitles differ more in length.
    std::string_view title;
    int subtitleColumn;
    std::string_view subtitle;
    std::vector<HelpLine> lines;
};

// Built once, at the first F1.
const HelpPage& characterModePage() {
    static const HelpPage page{
        "USE OF KEYBOARD IN CHARACTER GRAPHICS MODE",
        26,
        "Alpha Numeric Keys - active",
        {
            {4, "F1 display help screen", "DELETE erase selected area"},
            {5, "F2 show directory", "HOME move cursor to far left"},
            {6, "F3 load data file", "END move cursor to far right"},
            {7, "F4 shift window left", "ALT-W dedicated to a line segment"},
            {8, "F5 shift window down", "ALT-E dedicated to a line corner"},
            {9, "F6 shift window up", "ATL-T dedicated to a line tee"},
            {10, "F7 shift window right", "ALT-X dedicated to a line crossing"},
            {11, "F8 print drawing", "ATL-G dedicated to ground connection"},
            {12, "F9 save data file", "ALT-C copy screen character to buffer"},
            {13, "F10 exit program", "ALT-P paste copied character to screen"},
            {14, "PG UP move select cursor up", "ALT-1 to 8 display drawings 1 to 8"},
            {15, "PG DN move select cursor down", "CTRL-C copy selected area to buffer"},
            {16, arrow + " move cursor about screen", "CTRL-P paste copied area to screen"},
            {17, "KEYPAD" + arrow + "-RSHIFT autorepeat character",
             "CTRL-S erase area copied to buffer"},
            {18, "ENTER display selected character", "CTRL-M mark corner of selected area"},
            {19, "ENTER also control operations", "CTRL-B enter bit mapped mode"},
            {20, "TAB move select cursor between columns", "CTRL-X transfer pads between drawings"},
            {21, "SPACE BAR erase displayed character", "CTRL-E erase character definition"},
            {22, "BACK SPACE erase a requested input", "CTRL-Z toggles zoom out"},
            {23, "ESCAPE abort I/O request", "LSHIFT select capitals"},
        }};
    return page;
}

const HelpPage& bitmapModePage() {
    static const HelpPage page{
        "USE OF KEYBOARD IN BIT MAPPED GRAPHICS MODE",
        20,
        "Alpha Numeric and function keys inactive",
        {
            {4, "CTRL-C select circle or arc mode", arrow + " move cursor about screen"},
            {5, "CTRL-R select rectangle mode", "KEYPAD" + arrow + "-RSHIFT draw line"},
            {6, "CTRL-L select line mode", "ESCAPE return to prior mode"},
            {7, "CTRL-M mark reference position", "CTRL-B select bitmap mode"},
            {8, "CTRL-D draw object", "ANY KEY delete pixel in line mode"},
            {9, "CTRL-M mark object for rotation", "CTRL-B return to bitmap from submode"},
            {10, "CTRL-M mark object for installation", "CTRL-F fill selected area"},
            {11, "CTRL-T turn or rotate selected object", "f- fine shade selected area"},
            {12, "CTRL-I install selected object", "F- coarse shade selected area"},
            {13, "CTRL-O (OOPS) restore bitmap object", "CTRL-X enlarge selected area"},
            {14, "CTRL-Z toggles zoom in", ""},
        }};
    return page;
}

// Rows and columns count from 1. The frame takes rows 1 and 25, the headings rows 2 and 3, which
// leaves rows 4 to 24 for help lines.
constexpr int lastRow = 25;
constexpr int lastColumn = 80;

// The double-line frame, put cell by cell so that nothing scrolls at the bottom right corner.
void drawFrame(Screen& screen) {
    putCharacter(screen, 1, 1, 201);
    putCharacter(screen, lastRow, 1, 200);
    // Columns 2 to 79 only, so the corners already put at column 1 stay.
    for (int column = 2; column < lastColumn; ++column) {
        putCharacter(screen, 1, column, 205);
        putCharacter(screen, lastRow, column, 205);
    }
    putCharacter(screen, 1, lastColumn, 187);
    putCharacter(screen, lastRow, lastColumn, 188);
    for (int row = 2; row < lastRow; ++row) {
        putCharacter(screen, row, 1, 186);
        putCharacter(screen, row, lastColumn, 186);
    }
}

void printAt(Screen& screen, int row, int column, std::string_view text) {
    moveTextCursor(screen, row, column);
    printText(screen, text, false);
}

void showPage(Screen& screen, const HelpPage& page) {
    drawFrame(screen);
    printAt(screen, 2, 18, page.title);
    printAt(screen, 3, page.subtitleColumn, page.subtitle);
    for (const HelpLine& line : page.lines) {
        printAt(screen, line.row, 3, line.left);
        printAt(screen, line.row, 42, line.right);
    }
}
} // namespace

Next showHelpScreen(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    // The page layout counts on 25 rows of 80 characters, which text mode provides.
    setTextMode(ctx.screen); // clears the screen
    showPage(ctx.screen, characterModePage());
    waitKey(ctx, InputMode::help);
    // The second page ends at row 14 while the first reaches row 23, so without this its lower
    // lines would remain below the new ones.
    clearScreen(ctx.screen);
    showPage(ctx.screen, bitmapModePage());
    waitKey(ctx, InputMode::help);
    // Needed before the return, since drawEditorScreen draws the rulers, palette and window
    // without setting the mode itself.
    setGraphicsMode(ctx.screen);
    return Next{drawEditorScreen};
}

} // namespace varnok
