#include "startup/startup.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "machine/input_line.hpp"
#include "startup/startup_files.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {

struct TextLine {
    int row;
    std::string_view text;
};

// Our own lines inside the title frame. They stay within columns 2 to 39, so the frame's
// edges in columns 1 and 40 are not overwritten.
constexpr std::array<TextLine, 7> creditLines{{
    {4, "Circuit Diagram Editor"},
    {6, "Compose diagrams from a library of"},
    {7, "circuit symbols on a grid of cells,"},
    {8, "draw glyphs of your own pixel by pixel"},
    {9, "and print on a dot-matrix printer."},
    {11, "In the editor, F1 shows the help."},
    {13, "Answer the questions below to start."},
}};

void printAt(Screen& screen, int row, int column, std::string_view text) {
    moveTextCursor(screen, row, column);
    printText(screen, text, false);
}

int centredColumn(std::string_view text) {
    return (40 - static_cast<int>(text.size())) / 2 + 1;
}

void drawTitleScreen(Screen& screen) {
    setPixel(screen, 0, 0);
    drawPath(screen, "R319 D116 L319 U116");
    setPixel(screen, 2, 2);
    drawPath(screen, "R315 D112 L315 U112");
    printAt(screen, 2, 13, "VARNOK");
    for (const TextLine& line : creditLines) {
        printAt(screen, line.row, centredColumn(line.text), line.text);
    }
}

std::string askText(Context& ctx, int row, int column, std::string_view prompt, InputMode mode) {
    moveTextCursor(ctx.screen, row, column);
    constexpr std::array kinds{ValueKind::text};
    return inputLine(ctx.screen, ctx.keyboard, prompt, kinds, false, mode).front().text;
}

// Reads `count` integers into printerCodes from `first` on.
void askPrinterCodes(Context& ctx, int row, std::string_view prompt, std::size_t first,
                     std::size_t count) {
    moveTextCursor(ctx.screen, row, 1);
    constexpr std::array kinds{ValueKind::integer, ValueKind::integer, ValueKind::integer};
    const auto values = inputLine(ctx.screen, ctx.keyboard, prompt, std::span(kinds).first(count),
                                  false, InputMode::printerCodes);
    for (std::size_t i = 0; i < count; ++i) {
        ctx.state.printerCodes[first + i] = values[i].integer;
    }
}

// The fast line feed and the graphics code must not start with 0: the screen is asked again.
void enterPrinterCodes(Context& ctx) {
    auto& codes = ctx.state.printerCodes;
    do {
        clearScreen(ctx.screen);
        askPrinterCodes(ctx, 4, "Enter Fast Mode Line Feed Code-       ", 0, 2);
        askPrinterCodes(ctx, 8, "Enter Corrected Mode Line Feed Code-  ", 2, 2);
        askPrinterCodes(ctx, 12, "Enter Graphics Code for 960 Dots/Line-", 4, 3);
    } while (codes[0] == 0 || codes[4] == 0);
}

bool isLetter(std::string_view answer, char upper) {
    return answer.size() == 1 && (answer[0] == upper || answer[0] == upper - 'A' + 'a');
}

} // namespace

Next startUp(Context& ctx) {
    setGraphicsMode(ctx.screen);
    // A fresh state carries every initial value; it is built on the heap, being large.
    ctx.state = *std::make_unique<EditorState>();
    ctx.unsaved = UnsavedMarks(ctx.state.drawingStore);
    return Next{configurationDialogue};
}

Next configurationDialogue(Context& ctx) {
    EditorState& state = ctx.state;
    // The text window always covers rows 1 to 25, and the screen is not cleared here: after a
    // failed start-up file the title is drawn again over what is left on the screen.
    drawTitleScreen(ctx.screen);

    const std::string drive = askText(ctx, 17, 9, "DISK DRIVE (A - D)-", InputMode::driveQuestion);
    if (!drive.empty()) {
        state.driveLetter = drive;
    }
    if (isLetter(askText(ctx, 19, 7, "CONFIGURE PRINTER (N/Y)-", InputMode::printerQuestion),
                 'Y')) {
        enterPrinterCodes(ctx);
        writePrinterCodeFile(ctx);
    }
    state.drawingColumns =
        isLetter(askText(ctx, 21, 9, "DRAWING SIZE (S/L)-", InputMode::sizeQuestion), 'L') ? 130
                                                                                           : 98;
    const bool setIsG =
        isLetter(askText(ctx, 23, 10, "CHARACTER SET (E/G)-", InputMode::setQuestion), 'G');
    state.glyphSetLetter = std::string(1, setIsG ? 'G' : 'E');

    loadGlyphTable(ctx);

    clearScreen(ctx.screen);
    ctx.host.editorStarted();
    return Next{drawEditorScreen};
}

Next startRecoveredSession(Context& ctx) {
    setGraphicsMode(ctx.screen);
    loadLowerGlyphHalf(ctx);
    clearScreen(ctx.screen);
    ctx.host.editorStarted();
    return Next{drawEditorScreen};
}

} // namespace varnok
