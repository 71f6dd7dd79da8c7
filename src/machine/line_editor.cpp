/*
 * Edits one line in memory and redraws it on the text grid after each key that does not end it.
 * The editor takes the cursor position it finds as the line's start; handle changes the text, show
 * draws it, and finish places the cursor once Enter arrives. Cell positions are computed from the
 * start cell and an index into the text, so a scroll needs only the start row corrected. Text
 * grows only through insert, which first makes sure that the longer line still fits.
 */
#include "machine/line_editor.hpp"

#include <algorithm>

#include "machine/input_line.hpp"

namespace varnok {

namespace {
struct Cell {
    int row;
    int column;
};

// Keeps cursor_ between 0 and line_.size(), where the latter means behind the last character.
class LineEditor {
  public:
    explicit LineEditor(Screen& screen) : screen_(screen) {
        // A pending wrap means the last column is already filled; breaking the row first keeps the
        // line from starting on top of that character.
        if (screen.wrapPending) {
            printText(screen, "", true);
        }
        startRow_ = screen.textRow;
        startColumn_ = screen.textColumn;
    }

    // Returns true when the key ends the line.
    bool handle(const std::string& key);
    void show();
    void finish(AfterEnter after);
    const std::string& line() const { return line_; }

  private:
    // Numbers the cells row by row from 0. With 40 columns and a start at row 3, column 39, index
    // 2 gives 80 + 38 + 2 = 120, which cellOf turns into row 4, column 1.
    long long linearOf(std::size_t index) const {
        return static_cast<long long>(startRow_ - 1) * screen_.columns() + (startColumn_ - 1) +
               static_cast<long long>(index);
    }
    Cell cellOf(std::size_t index) const {
        long long at = linearOf(index);
        return {static_cast<int>(at / screen_.columns()) + 1,
                static_cast<int>(at % screen_.columns()) + 1};
    }
    bool makeRoom(std::size_t length);
    bool insert(char c);
    void type(char c);
    void tab();
    void extendedKey(std::uint8_t scanCode);
    // Cursor keys come through here and so end insert mode; typing and Backspace change cursor_
    // directly and leave it on.
    void moveTo(std::size_t position) {
        cursor_ = position;
        inserting_ = false;
    }

    Screen& screen_;
    int startRow_ = 1;
    int startColumn_ = 1;
    std::string line_;
    std::size_t cursor_ = 0;
    std::size_t shown_ = 0; // characters drawn by the last show()
    bool inserting_ = false;
};

// The cursor must have a cell behind a line of this length; scrolls up to make one.
bool LineEditor::makeRoom(std::size_t length) {
    if (length > maxInputLength) {
        return false;
    }
    long long lastCell = static_cast<long long>(Screen::textRows) * screen_.columns() - 1;
    // The text already drawn moves up with the window, so the start row must follow it. Once the
    // start is in row 1 nothing more can scroll, and the longer line is refused.
    while (linearOf(length) > lastCell && startRow_ > 1) {
        scrollTextWindow(screen_);
        --startRow_;
    }
    return linearOf(length) <= lastCell;
}

// On refusal the text and the cursor stay as they were.
bool LineEditor::insert(char c) {
    if (!makeRoom(line_.size() + 1)) {
        return false;
    }
    line_.insert(cursor_, 1, c);
    ++cursor_;
    return true;
}

void LineEditor::type(char c) {
    if (inserting_ || cursor_ == line_.size()) {
        insert(c);
    } else {
        // Replacing keeps the length, so no room has to be made.
        line_[cursor_++] = c;
    }
}

void LineEditor::tab() {
    // Adds at least one blank and counts from the start of the line, not the screen column: from
    // position 5 it adds three, from 8 it adds eight. It inserts even when insert mode is off.
    bool added = insert(' ');
    while (added && cursor_ % 8 != 0) {
        added = insert(' ');
    }
}

void LineEditor::extendedKey(std::uint8_t scanCode) {
    switch (scanCode) {
    case scan::left:
        moveTo(cursor_ > 0 ? cursor_ - 1 : 0);
        break;
    case scan::right:
        moveTo(std::min(cursor_ + 1, line_.size()));
        break;
    case scan::home:
        moveTo(0);
        break;
    case scan::end:
        moveTo(line_.size());
        break;
    case scan::ins:
        inserting_ = !inserting_;
        break;
    case scan::del:
        if (cursor_ < line_.size()) {
            line_.erase(cursor_, 1);
        }
        break;
    default:
        break; // other keys have no meaning on a typed line
    }
}

bool LineEditor::handle(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0') {
        extendedKey(static_cast<std::uint8_t>(key[1]));
        return false;
    }
    if (key.size() != 1) {
        return false;
    }
    auto code = static_cast<std::uint8_t>(key[0]);
    switch (code) {
    case 13:
        return true;
    case 8:
        if (cursor_ > 0) {
            line_.erase(--cursor_, 1);
        }
        break;
    case 9:
        tab();
        break;
    case 27:
        line_.clear();
        moveTo(0);
        break;
    default:
        // Codes from 128 up are accepted as characters; the remaining control codes are ignored.
        if (code >= 32 && code != 127) {
            type(key[0]);
        }
    }
    return false;
}

void LineEditor::show() {
    // Covers the longer of the old and new text, so cells left over from a deletion are blanked:
    // after 5 characters shrink to 4, the fifth cell gets a space.
    std::size_t cells = std::max(shown_, line_.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Cell cell = cellOf(i);
        putCharacter(screen_, cell.row, cell.column,
                     i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : std::uint8_t{' '});
    }
    shown_ = line_.size();
    Cell cursor = cellOf(cursor_);
    screen_.textRow = cursor.row;
    screen_.textColumn = cursor.column;
    screen_.wrapPending = false;
}

// The cursor ends as if the line had been printed: behind its last character.
void LineEditor::finish(AfterEnter after) {
    if (line_.empty()) {
        screen_.textRow = startRow_;
        screen_.textColumn = startColumn_;
    } else {
        // Works from the end of the text, not from cursor_, so Enter in mid-line does not leave
        // later output on top of the rest. A last character in the final column leaves the cursor
        // there with the wrap pending, since there is no column behind it.
        Cell last = cellOf(line_.size() - 1);
        screen_.textRow = last.row;
        screen_.wrapPending = last.column == screen_.columns();
        screen_.textColumn = screen_.wrapPending ? last.column : last.column + 1;
    }
    if (after == AfterEnter::nextRow) {
        printText(screen_, "", true);
    }
}

// Clears the flag in its destructor, so it also goes off when readKey throws, as with ProgramExit.
struct TypingFlag {
    explicit TypingFlag(Screen& s) : screen(s) { screen.typing = true; }
    ~TypingFlag() { screen.typing = false; }
    TypingFlag(const TypingFlag&) = delete;
    TypingFlag& operator=(const TypingFlag&) = delete;
    Screen& screen;
};

std::string nextKey(Keyboard& keyboard, InputMode mode) {
    Key key;
    // A waitKey poll may still come back without a key, so it is repeated until there is one.
    while (key.none()) {
        key = keyboard.readKey({Poll::waitKey, mode});
    }
    return key.text;
}
} // namespace

std::string readEditedLine(Screen& screen, Keyboard& keyboard, AfterEnter after, InputMode mode) {
    TypingFlag typing(screen);
    LineEditor editor(screen);
    editor.show();
    while (!editor.handle(nextKey(keyboard, mode))) {
        editor.show();
    }
    editor.finish(after);
    return editor.line();
}

} // namespace varnok
