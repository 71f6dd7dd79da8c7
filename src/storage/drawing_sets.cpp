#include "storage/drawing_sets.hpp"

#include <array>
#include <string>

#include "machine/input_line.hpp"
#include "storage/drawing_files.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr std::size_t setSize = 4;
constexpr char doubleRule = static_cast<char>(205);

std::string setFileName(const EditorState& s) {
    return s.driveLetter + ":VNK-ART4.FLS";
}

void printRule(Screen& screen) {
    printText(screen, std::string(40, doubleRule), true);
}

void printAt(Screen& screen, int row, int column, std::string_view text) {
    moveTextCursor(screen, row, column);
    printText(screen, text, true);
}

std::string setLoadedNotice(const EditorState& s, bool written) {
    std::string line = written ? "wrote the set " + setFileName(s) + " and loaded it"
                               : "loaded the set " + setFileName(s);
    line += " into drawings 1 to 4:";
    for (std::size_t k = 0; k < setSize; ++k) {
        line += (k == 0 ? " " : ", ") + s.drawingNames[k];
    }
    return line;
}

std::string askMenuAnswer(Context& ctx) {
    constexpr std::array kinds{ValueKind::text};
    return inputLine(ctx.screen, ctx.keyboard, "", kinds, true, InputMode::setMenu).at(0).text;
}

// The names go into drawingNames as they are typed, before the set file is written.
void enterNewSet(Context& ctx) {
    EditorState& s = ctx.state;
    constexpr std::array kinds{ValueKind::text, ValueKind::text, ValueKind::text, ValueKind::text};
    moveTextCursor(ctx.screen, 24, 9);
    const std::vector<Value> names =
        inputLine(ctx.screen, ctx.keyboard, "ENTER 4 NAMES", kinds, false, InputMode::fourNames);
    std::vector<Value> record;
    for (std::size_t k = 0; k < setSize; ++k) {
        s.drawingNames[k] = names[k].text;
        record.push_back(Value::ofText(names[k].text));
    }
    ctx.disks.openTextFile(setFileName(s), FileMode::write);
    ctx.disks.writeRecord(record);
    ctx.disks.closeFile(textFileNumber);
}

// Each name replaces the old one as it is read, so a short set file changes those before its
// end; each drawing is loaded in turn, so a missing file leaves it and those after it alone.
void loadSet(Context& ctx) {
    EditorState& s = ctx.state;
    ctx.disks.openTextFile(setFileName(s), FileMode::read);
    for (std::size_t k = 0; k < setSize; ++k) {
        s.drawingNames[k] = ctx.disks.readValue(ValueKind::text).text;
    }
    ctx.disks.closeFile(textFileNumber);
    for (std::size_t k = 0; k < setSize; ++k) {
        readDrawingFile(ctx, static_cast<Int>(k), s.drawingNames[k]);
        ctx.unsaved.clear(s.drawingStore, static_cast<int>(k));
    }
}
} // namespace

Next showDirectory(Context& ctx) {
    Screen& screen = ctx.screen;
    clearScreen(screen);
    moveTextCursor(screen, 1, 1);
    printRule(screen);
    ctx.disks.listDirectory(screen, ctx.state.driveLetter + ":VNK-ART.*");
    // The free-space line has no line end: the rule replaces it.
    moveTextCursorColumn(screen, 1);
    printRule(screen);
    drawingSetMenu(ctx);
    setGraphicsMode(screen);
    clearScreen(screen);
    return Next{drawEditorScreen};
}

void drawingSetMenu(Context& ctx) {
    Screen& screen = ctx.screen;
    printAt(screen, 18, 9, "(E)nter 4 new file names");
    printAt(screen, 20, 9, "(L)oad 4 selected files");
    printAt(screen, 22, 9, "(C)ontinue");
    const std::string answer = askMenuAnswer(ctx);
    if (answer == "C") {
        return;
    }
    const bool written = answer != "L";
    if (written) {
        enterNewSet(ctx);
    }
    loadSet(ctx);
    ctx.host.showNotice(setLoadedNotice(ctx.state, written));
}

} // namespace varnok
