#pragma once
// Printing tests: a test context with a printer code file, the bytes the printer received, and
// the expected printer streams built from the rules of the stream, not from the printing code.

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "print/print_drawing.hpp"
#include "support/test_context.hpp"

namespace varnok::test {

using Bytes = std::vector<std::uint8_t>;

inline void append(Bytes& bytes, std::initializer_list<int> values) {
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
}
inline void append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The codes used unless a test says otherwise: ESC 3 24 in fast mode, ESC 3 with 13 for the
// corrected advance, ESC L 192 3 (960 columns at 120 dots per inch) ahead of each line.
inline constexpr std::string_view usualCodes = "51,24,51,13,76,192,3";
inline const Bytes usualGraphicsCode{27, 76, 192, 3};

// A line of 960 bytes, every cell blank.
inline Bytes blankLine(std::uint8_t blank = 0) {
    return Bytes(960, blank);
}
// The place of cell (row, ...) in its line: rows go from 80 down to 1.
inline std::size_t cellOffset(int row) {
    return static_cast<std::size_t>(80 - row) * 12;
}

// The whole stream of fast printing with the usual codes.
inline Bytes fastStream(const std::vector<Bytes>& lines) {
    Bytes bytes{27, 64, 13, 10, 27, 51, 24};
    for (const Bytes& line : lines) {
        append(bytes, usualGraphicsCode);
        append(bytes, line);
    }
    append(bytes, {27, 64, 13, 10});
    return bytes;
}

// One corrected pass with the usual codes: strikes copies with 13 between, then the advance.
inline Bytes correctedPass(const Bytes& line, int strikes, int advance) {
    Bytes bytes;
    for (int strike = 0; strike < strikes; ++strike) {
        if (strike > 0) {
            bytes.push_back(13);
        }
        append(bytes, usualGraphicsCode);
        append(bytes, line);
    }
    append(bytes, {27, 51, advance, 10, 13});
    return bytes;
}

struct PrintFixture : public ::testing::Test {
    TestContext tc;
    EditorState& s = tc.ctx.state;
    // What stood on the screen while the last message was shown.
    std::optional<Screen> messageScreen;

    PrintFixture() {
        tc.host.onMessagePause = [this] { messageScreen = tc.ctx.screen; };
    }

    void writeCodeFile(std::string_view line) {
        std::ofstream out(tc.drive.path() / "VNK-PRN.CDE", std::ios::binary);
        out << line << "\r\n";
    }

    Bytes printed() const {
        std::ifstream in(tc.drive.path() / "printer.out", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Int cell(int row, int column) const {
        return s.drawingStore.cell(row, column, s.currentDrawing);
    }
    void set(int row, int column, Int glyph) {
        s.drawingStore.set(row, column, s.currentDrawing, glyph);
    }

    void setGlyph(Int glyph, std::initializer_list<std::uint16_t> rows) {
        int w = 0;
        for (std::uint16_t row : rows) {
            s.glyphTable.setWord(glyph, w++, row);
        }
    }

    // Runs F8 with the dialogue keys, then `idlePolls` polls without a key during printing.
    void print(std::initializer_list<std::string> keys, int idlePolls) {
        for (const std::string& key : keys) {
            tc.keyboard.press(key);
        }
        tc.keyboard.idle(idlePolls);
        tc.run(printDrawing);
    }

    // True when the screen shows the text at text row, column: printing it again changes nothing.
    static bool showsText(const Screen& screen, int row, int column, std::string_view text) {
        Screen again = screen;
        moveTextCursor(again, row, column);
        printText(again, text, false);
        return again.pixels == screen.pixels;
    }

    // True when screen cell (column, row) shows the glyph as drawCell draws it.
    bool cellShows(int column, int row, Int glyph) const {
        for (int w = 0; w < 8; ++w) {
            const std::uint16_t word =
                glyph == 0 || glyph == 32 ? std::uint16_t{0} : s.glyphTable.word(glyph, w);
            for (int p = 0; p < 8; ++p) {
                const int shift = p < 4 ? 6 - 2 * p : 22 - 2 * p;
                const int colour = (word >> shift) & 3;
                if (tc.ctx.screen.pixel(8 * column + p, 8 * row + w) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    // The message area shows the drawing again and the cursor is back where F8 found it.
    void expectDialogueEnded(Int cursorColumn, Int cursorRow) {
        EXPECT_EQ(s.cursorColumn, cursorColumn);
        EXPECT_EQ(s.cursorRow, cursorRow);
        for (int column = 8; column <= 30; ++column) {
            for (int row = 21; row <= 23; ++row) {
                EXPECT_TRUE(cellShows(column, row, windowCell(s, column, row)))
                    << "window cell " << column << ", " << row;
            }
        }
        EXPECT_FALSE(tc.ctx.printer.isOpen());
    }
};

} // namespace varnok::test
