#pragma once
// A context whose drive A is a directory of its own inside a watched root, with distinct
// synthetic glyphs, the messages shown in the box collected as they stand, and helpers for
// drawing cells and drawing files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_fixture.hpp"
#include "program/wait_duties.hpp"
#include "services/disk_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {

struct StorageTest : ::testing::Test {
    TempDir root;
    std::filesystem::path drive = makeDirectory(root.path() / "A");
    FakeKeyboard keys;
    FakeHost host;
    Context ctx{keys, host, TestContext::driveMap(drive),
                PrinterTarget{(root.path() / "printer.out").string()}};
    EditorState& s = ctx.state;
    Screen& screen = ctx.screen;
    // The text of the box's interior at each message pause.
    std::vector<std::string> messages;

    StorageTest() {
        installWaitDuties(ctx);
        TestContext glyphs;
        glyphs.fillSyntheticGlyphs();
        s.glyphTable = glyphs.ctx.state.glyphTable;
        s.drawingColumns = 98;
        setGraphicsMode(screen);
        host.onMessagePause = [this] { messages.push_back(textAt(screen, 23, 10, 21)); };
    }

    static std::filesystem::path makeDirectory(const std::filesystem::path& path) {
        std::filesystem::create_directories(path);
        return path;
    }

    // Runs the driver from a step until the program ends or the keys are used up.
    void run(Step first) {
        try {
            runDriver(ctx, first);
        } catch (const ProgramExit&) {
        }
    }

    static std::string fKey(int n) { return ext(static_cast<std::uint8_t>(scan::f1 + n - 1)); }
    void enter(const std::string& text) {
        keys.type(text);
        keys.press("\r");
    }

    Int cell(int row, int column, int drawing) const {
        return s.drawingStore.cell(row, column, drawing);
    }
    void set(int row, int column, int drawing, Int glyph) {
        s.drawingStore.set(row, column, drawing, glyph);
    }
    // Every cell of the drawing (rows 0..80, columns 0..130) a glyph number of its own.
    void fillDrawing(int drawing, int seed) {
        for (int c = 0; c < drawingMaxColumns; ++c) {
            for (int r = 0; r < drawingRows; ++r) {
                set(r, c, drawing, static_cast<Int>((seed + 97 * c + r) % glyphCount));
            }
        }
    }
    // The upper glyph half filled with a pattern of its own.
    void markGlyphs() {
        s.glyphTable.rewriteHalf(1, [](std::span<std::uint8_t> half) {
            for (std::size_t i = 0; i < half.size(); ++i) {
                half[i] = static_cast<std::uint8_t>(i * 7 + 3);
            }
        });
    }
    std::vector<Int> cellsOf(int drawing) const {
        const auto first = s.drawingStore.words().begin() + drawingWords * drawing;
        return std::vector<Int>(first, first + drawingWords);
    }
    bool shows(int column, int row, int glyph) const {
        return imageAtShows(screen, s.glyphTable, 8 * column, 8 * row, glyph);
    }
    // The glyphs that window row `row` shows from `column` on are the characters of text.
    bool showsText(int column, int row, std::string_view text) const {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int glyph = static_cast<unsigned char>(text[i]);
            if (!shows(column + static_cast<int>(i), row, glyph)) {
                return false;
            }
        }
        return true;
    }

    // A memory-image file of the given data bytes and stated length.
    static Bytes memoryImage(const Bytes& data, std::size_t statedLength,
                             std::uint16_t offset = 0) {
        Bytes file(7 + data.size());
        file[0] = 0xFD;
        file[3] = static_cast<std::uint8_t>(offset & 0xFF);
        file[4] = static_cast<std::uint8_t>(offset >> 8);
        file[5] = static_cast<std::uint8_t>(statedLength & 0xFF);
        file[6] = static_cast<std::uint8_t>(statedLength >> 8);
        std::copy(data.begin(), data.end(), file.begin() + 7);
        return file;
    }
    // A drawing file whose cells k (row k mod 81, column k div 81) are first + k, wrapped.
    static Bytes drawingFile(int first, std::size_t cells = 9920) {
        Bytes data;
        for (std::size_t k = 0; k < cells; ++k) {
            const auto glyph =
                static_cast<std::uint16_t>((first + static_cast<int>(k)) % glyphCount);
            data.push_back(static_cast<std::uint8_t>(glyph & 0xFF));
            data.push_back(static_cast<std::uint8_t>(glyph >> 8));
        }
        return memoryImage(data, 2 * cells);
    }
};

} // namespace varnok::test
