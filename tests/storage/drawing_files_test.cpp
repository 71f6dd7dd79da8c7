/*
 * Saves and loads drawings through the editor's own steps, then checks the files, the cells and
 * the screen. A file is seven header bytes followed by 16-bit cells, column by column with 81 rows
 * each, so cell (row, column) is word row + 81 * column. The name is typed at a prompt, its keys
 * queued before the step runs, and its first three characters, in capitals, become the extension
 * of VNK-ART. After the file work they also go into row 77 as the title block, which is why
 * several tests leave three cells out when they compare a loaded drawing.
 */
#include "storage/drawing_files.hpp"

#include "core/driver.hpp"
#include "editor/function_keys.hpp"
#include "storage/storage_fixture.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

using DrawingFileTest = StorageTest;

// Cell k of a file made by drawingFile(first).
Int fileCell(int first, int k) {
    return static_cast<Int>((first + k) % glyphCount);
}

// Low byte first: 0x80 followed by 0x4D gives 0x4D80 = 19,840. The caller must make sure that
// offset + 1 lies inside the file.
std::uint16_t wordAt(const Bytes& file, std::size_t offset) {
    return static_cast<std::uint16_t>(file[offset] | file[offset + 1] << 8);
}

TEST_F(DrawingFileTest, SavedFileIsTheBlocksFirstBytesBehindTheHeader) {
    // The offset word is the drawing's place in memory modulo 65,536. A drawing takes 2 * 81 * 131
    // = 21,222 bytes, so drawing 3 starts at 63,666 and drawing 4 at 84,888 - 65,536 = 19,352.
    const std::pair<int, std::uint16_t> cases[] = {{0, 0}, {3, 63666}, {4, 19352}, {7, 17482}};
    for (const auto& [drawing, offset] : cases) {
        SCOPED_TRACE(drawing);
        s.currentDrawing = static_cast<Int>(drawing);
        fillDrawing(drawing, 11 * drawing);
        enter("abc");
        run(saveDrawing);

        const Bytes file = readFile(drive / "VNK-ART.ABC");
        ASSERT_EQ(file.size(), 19847u);
        EXPECT_EQ(file[0], 0xFD);
        EXPECT_EQ(wordAt(file, 1), 0) << "segment word";
        EXPECT_EQ(wordAt(file, 3), offset);
        EXPECT_EQ(wordAt(file, 5), 19840);
        // 19,840 bytes are 9,920 cells: columns 0 to 121 in full, 122 * 81 = 9,882 cells, and the
        // first 38 rows of column 122.
        for (std::size_t k = 0; k < 9920; ++k) {
            const int row = static_cast<int>(k % 81);
            const int column = static_cast<int>(k / 81);
            // In memory these three cells already hold the new title block, while the file was
            // written before it. Their expected value is therefore worked out from the fill
            // formula instead of being read back from the drawing.
            const int expected = row == 77 && column >= 95 && column <= 97
                                     ? (11 * drawing + 97 * column + row) % glyphCount
                                     : cell(row, column, drawing);
            ASSERT_EQ(wordAt(file, 7 + 2 * k), expected) << "cell " << row << ", " << column;
        }
        EXPECT_EQ(cell(77, 95, drawing), 'a') << "the title block is written after the file";
        EXPECT_EQ(cell(77, 97, drawing), 'c');
        EXPECT_EQ(s.drawingNames[static_cast<std::size_t>(drawing)], "abc");
    }
}

TEST_F(DrawingFileTest, SecondSaveCarriesTheTitleBlockOfTheFirst) {
    enter("ab");
    run(saveDrawing);
    EXPECT_EQ(wordAt(readFile(drive / "VNK-ART.AB"), 7 + 2 * (77 + 81 * 95)), 0);
    // Enter alone accepts the name offered, here the "ab" of the first save, so the same file is
    // written again, now with the title block in the drawing.
    keys.press("\r");
    run(saveDrawing);
    EXPECT_EQ(wordAt(readFile(drive / "VNK-ART.AB"), 7 + 2 * (77 + 81 * 95)), 'a');
    EXPECT_EQ(wordAt(readFile(drive / "VNK-ART.AB"), 7 + 2 * (77 + 81 * 96)), 'b');
}

TEST_F(DrawingFileTest, PromptOffersTheStartNameAsEmptyAndShowsTheNameAsTyped) {
    s.cursorColumn = 12;
    s.cursorRow = 5;
    drawCell(ctx, 12, 5, 130); // the blinking cursor
    keys.type("ab");
    run(saveDrawing); // the keys run out while the prompt waits
    EXPECT_TRUE(shows(12, 5, 32)) << "the cursor cell is drawn from the drawing";
    EXPECT_TRUE(shows(8, 21, 1));
    EXPECT_TRUE(shows(30, 23, 5));
    EXPECT_TRUE(showsText(10, 22, "save dwg. named-ab"));
    // The prompt's 16 characters start at column 10 and the name at column 26, so column 28,
    // checked next, is the first one after "ab".
    EXPECT_TRUE(shows(28, 22, 32));
    // The name is stored key by key: it is already in drawingNames although Enter was never
    // pressed.
    EXPECT_EQ(s.drawingNames[0], "ab");
    EXPECT_EQ(s.savedCursorColumn, 12);
    EXPECT_EQ(s.savedCursorRow, 5);
}

TEST_F(DrawingFileTest, LoadPromptShowsTheNameGivenBefore) {
    s.drawingNames[0] = "xy";
    run(loadDrawing);
    EXPECT_TRUE(showsText(10, 22, "load file named-xy"));
}

TEST_F(DrawingFileTest, NameEntryKeys) {
    const std::string backspace = "\b";
    const std::string esc = "\x1b";
    struct Case {
        std::string start;
        std::vector<std::string> keys;
        std::string name;
        NameEntryOutcome outcome;
    };
    // The start name "1hp" is emptied before the first key, while other names are edited as they
    // stand. A key is added if the name has fewer than three characters, and backspace clears the
    // whole name. An extended key adds two characters at once, so "ab" grows to four; the explicit
    // length keeps the zero byte in the expected string. Esc leaves the edited name in place, and
    // Enter does not shorten a longer one set beforehand.
    const Case cases[] = {
        {"1hp", {"a", "b", "c", "d", "\r"}, "abc", NameEntryOutcome::enter},
        {"1hp", {"a", "b", backspace, "x", "\r"}, "x", NameEntryOutcome::enter},
        {"1hp", {"a", "b", "c", backspace, "\r"}, "", NameEntryOutcome::enter},
        {"1hp", {"\r"}, "", NameEntryOutcome::enter},
        {"1hp", {esc}, "", NameEntryOutcome::escape},
        {"old", {"x", esc}, "old", NameEntryOutcome::escape},
        {"ol", {"x", "y", esc}, "olx", NameEntryOutcome::escape},
        {"ab", {ext(scan::up), "\r"}, std::string("ab\0H", 4), NameEntryOutcome::enter},
        {"abc", {ext(scan::up), "\r"}, "abc", NameEntryOutcome::enter},
        {"LONGNAME", {"\r"}, "LONGNAME", NameEntryOutcome::enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.drawingNames[0] = c.start;
        for (const std::string& key : c.keys) {
            keys.press(key);
        }
        EXPECT_EQ(enterDrawingName(ctx, "save dwg. named-"), c.outcome);
        EXPECT_EQ(s.drawingNames[0], c.name);
        // A key left over would be read by the next case as its first one.
        EXPECT_TRUE(keys.empty());
    }
}

TEST_F(DrawingFileTest, BackspaceDrawsThreeBlanksOverTheName) {
    s.drawingNames[0] = "abc";
    keys.press("\b");
    run(loadDrawing);
    EXPECT_TRUE(showsText(10, 22, "load file named-   "));
    EXPECT_EQ(s.drawingNames[0], "");
}

TEST_F(DrawingFileTest, ALongSetNameIsShownUpToTheScreenEdge) {
    // Seventeen characters from column 26 would reach column 42, but a screen 320 pixels wide ends
    // at column 39. The full name stays in use, and its first three letters give the extension.
    s.drawingNames[0] = "averyverylongname";
    keys.press("\r");
    run(saveDrawing);
    // The text after << is evaluated only when the check fails, and then messages has a front to
    // show.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(std::filesystem::exists(drive / "VNK-ART.AVE"));
}

TEST_F(DrawingFileTest, TitleBlock) {
    struct Case {
        std::string name;
        std::array<Int, 3> cells; // columns drawingColumns - 3 .. - 1, 300 where left alone
    };
    // The block is written when the name sorts after "!", byte by byte and unsigned: "!" alone is
    // not enough, "!a" is, and a name that starts with a space or a control character is not. The
    // bytes 0xE9 and 0xFF arrive as 233 and 255, not as negative numbers. The literal with \x01 is
    // split because "ab" would otherwise be read as more hex digits.
    const Case cases[] = {
        {"a", {'a', 300, 300}},
        {"ab", {'a', 'b', 300}},
        {"abc", {'a', 'b', 'c'}},
        {"abcd", {'a', 'b', 'c'}},
        {"", {300, 300, 300}},
        {"!", {300, 300, 300}},
        {" ab", {300, 300, 300}},
        {"\x01"
         "ab",
         {300, 300, 300}},
        {std::string("\0ab", 3), {300, 300, 300}},
        {"!a", {'!', 'a', 300}},
        {"\"", {'"', 300, 300}},
        {"\xE9\xFF", {233, 255, 300}},
    };
    for (const int columns : {98, 130}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << columns << " " << c.name);
            s.drawingColumns = static_cast<Int>(columns);
            s.currentDrawing = 5;
            s.drawingNames[5] = c.name;
            // 300 cannot come from a character, which gives at most 255, so a cell that still
            // holds it was not written. The marks reach one column past the block on either side
            // to catch a write that is too wide.
            for (int column = columns - 4; column <= columns; ++column) {
                set(77, column, 5, 300);
            }
            writeTitleBlock(ctx);
            EXPECT_EQ(cell(77, columns - 4, 5), 300);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(cell(77, columns - 3 + i, 5), c.cells[static_cast<std::size_t>(i)]) << i;
            }
            EXPECT_EQ(cell(77, columns, 5), 300);
            EXPECT_EQ(cell(77, columns - 3, 4), 0) << "only the current drawing";
        }
    }
}

TEST_F(DrawingFileTest, EmptyNameSavesTheFileWithoutExtensionAndLeavesTheTitleBlock) {
    set(77, 95, 0, 300);
    keys.press("\r");
    run(saveDrawing);
    EXPECT_EQ(readFile(drive / "VNK-ART").size(), 19847u);
    EXPECT_EQ(cell(77, 95, 0), 300);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileTest, EscWritesNothingButKeepsTheEditedName) {
    keys.type("ab");
    keys.press("\x1b");
    run(saveDrawing);
    // Esc at the save prompt ends the step before the file and before the title block; only the
    // name keeps the edit.
    EXPECT_EQ(treeOf(drive), std::set<std::string>{});
    EXPECT_EQ(s.drawingNames[0], "ab");
    EXPECT_EQ(cell(77, 95, 0), 0);
}

TEST_F(DrawingFileTest, SaveEndsWithTheCursorBackAndTheMessageAreaRestored) {
    s.cursorColumn = 20;
    s.cursorRow = 22;
    // Gives each cell under the message its own glyph, 208 to 230, so the check below notices a
    // cell that was not restored or came back in the wrong place.
    for (int column = 8; column <= 30; ++column) {
        set(22, column, 0, static_cast<Int>(200 + column));
    }
    enter("abc");
    keys.press(ext(scan::right)); // the edit loop moves on from the saved position
    run(saveDrawing);
    EXPECT_EQ(s.cursorColumn, 21);
    EXPECT_EQ(s.cursorRow, 22);
    for (int column = 8; column <= 30; ++column) {
        // Columns 20 and 21 are left out because the cursor stood there before and after the right
        // arrow.
        if (column != 20 && column != 21) {
            EXPECT_TRUE(shows(column, 22, 200 + column)) << column;
        }
    }
    EXPECT_TRUE(shows(8, 21, 0));
}

TEST_F(DrawingFileTest, SavingLineShowsTheName) {
    enter("ab");
    // The screen as it stands while the file is written.
    ctx.disks.setFaultSeam([&](WriteStep) {
        EXPECT_TRUE(showsText(9, 22, "   saving dwg.-ab    "));
        // Zero lets the write go on, so the seam serves as a look at the screen in the middle of
        // the save.
        return 0;
    });
    run(saveDrawing);
}

TEST_F(DrawingFileTest, AtTheBottomRightCornerTheNameShowsWhereTheTitleBlockIs) {
    for (const int columns : {98, 130}) {
        // The order matters: the save creates VNK-ART.XY, and the load in the next round reads it.
        for (const Step operation : {saveDrawing, loadDrawing}) {
            SCOPED_TRACE(columns);
            s.drawingColumns = static_cast<Int>(columns);
            s.windowTop = 57;
            // Puts the title block into view: with 98 columns the window starts at column 61, so
            // window column 34 is drawing column 95, and row 20 is 57 + 20 = 77. The third cell
            // holds 300 and must still show, as "xy" covers only two.
            s.windowLeft = static_cast<Int>(columns - 37);
            s.drawingNames[0] = "1hp";
            set(77, columns - 1, 0, 300);
            drawWindow(ctx);
            enter("xy");
            run(operation);
            EXPECT_TRUE(showsText(34, 20, "xy"));
            EXPECT_TRUE(shows(36, 20, 300));
            EXPECT_EQ(cell(77, columns - 3, 0), 'x');
        }
    }
}

TEST_F(DrawingFileTest, ElsewhereRowTwentyIsLeftAlone) {
    s.windowTop = 57;
    // Window column 34 is now drawing column 65, not the title block, so the name must not be
    // drawn there.
    s.windowLeft = 31;
    enter("xy");
    run(saveDrawing);
    EXPECT_TRUE(shows(34, 20, 0));
}

TEST_F(DrawingFileTest, LoadReadsTheFileIntoTheCurrentDrawingAndDrawsTheWindow) {
    writeFile(drive / "VNK-ART.ABC", drawingFile(1000));
    s.currentDrawing = 2;
    fillDrawing(2, 5);
    const std::vector<Int> before = cellsOf(2);
    enter("abc");
    run(loadDrawing);
    for (int k = 0; k < drawingWords; ++k) {
        // The file fills the first 9,920 cells; the rest of the drawing keeps what it held before
        // the load.
        const Int expected = k < 9920 ? fileCell(1000, k) : before[static_cast<std::size_t>(k)];
        if (k == 77 + 81 * 95 || k == 77 + 81 * 96 || k == 77 + 81 * 97) {
            continue;
        }
        ASSERT_EQ(cellsOf(2)[static_cast<std::size_t>(k)], expected) << k;
    }
    EXPECT_EQ(cell(77, 96, 2), 'b');
    EXPECT_TRUE(shows(2, 2, fileCell(1000, 2 + 81 * 2)));
    EXPECT_TRUE(shows(37, 23, fileCell(1000, 23 + 81 * 37)));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cellsOf(1), std::vector<Int>(drawingWords, 0));
    EXPECT_EQ(cellsOf(3), std::vector<Int>(drawingWords, 0));
}

TEST_F(DrawingFileTest, AFileSavedFromOneDrawingLoadsIntoAnother) {
    s.currentDrawing = 7;
    fillDrawing(7, 123);
    enter("pcb");
    run(saveDrawing);
    const std::vector<Int> saved = cellsOf(7);
    s.currentDrawing = 2;
    enter("pcb");
    run(loadDrawing);
    const std::vector<Int> loaded = cellsOf(2);
    // The title block matches too, although the file was written without it: both steps finish by
    // writing "pcb" into the drawing. The header carries the offset of drawing 7, yet the cells
    // land in drawing 2.
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 9920, loaded.begin()))
        << "a small drawing's cells in use are all in the file";
    EXPECT_TRUE(std::all_of(loaded.begin() + 9920, loaded.end(), [](Int g) { return g == 0; }));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileTest, ALargeDrawingSavesAndLoadsWhole) {
    s.drawingColumns = 130;
    fillDrawing(0, 1);
    enter("big");
    run(saveDrawing);
    const std::vector<Int> saved = cellsOf(0);
    const Bytes file = readFile(drive / "VNK-ART.BIG");
    // A drawing of 130 columns is stored as its whole block, 81 * 131 = 10,611 cells or 21,222
    // bytes, where one of 98 columns gets 19,840.
    ASSERT_EQ(file.size(), 7u + 21222u);
    EXPECT_EQ(wordAt(file, 5), 21222);
    EXPECT_EQ(wordAt(file, 7 + 2 * (80 + 81 * 130)), saved.back()) << "the last cell is in it";

    s.currentDrawing = 1;
    fillDrawing(1, 4000);
    enter("big");
    run(loadDrawing);
    EXPECT_EQ(cellsOf(1), saved) << "columns 123 to 130 and all of column 122 came back";
    EXPECT_TRUE(messages.empty());
}

// Files written before large drawings were saved whole hold 19,840 bytes: they load as they
// always did, and the cells they lack keep what the drawing held.
TEST_F(DrawingFileTest, AnOldLargeDrawingFileLoadsItsCellsAndLeavesTheRest) {
    s.drawingColumns = 130;
    writeFile(drive / "VNK-ART.OLD", drawingFile(5));
    fillDrawing(0, 4000);
    const std::vector<Int> before = cellsOf(0);
    enter("old");
    run(loadDrawing);
    const std::vector<Int> after = cellsOf(0);
    for (int column = 0; column <= 130; ++column) {
        for (int row = 0; row <= 80; ++row) {
            // The border runs through column 122: row 37 is word 9,882 + 37 = 9,919, the last one
            // in the file, and row 38 already keeps its former value.
            const auto k = static_cast<std::size_t>(row + 81 * column);
            const bool inFile = k < 9920;
            const bool titleBlock = row == 77 && column >= 127 && column <= 129;
            if (!titleBlock) {
                ASSERT_EQ(after[k], inFile ? fileCell(5, static_cast<int>(k)) : before[k])
                    << row << ", " << column;
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileTest, StatusLineShowsTheNewNameOverTheOldOne) {
    s.drawingNames[0] = "abc";
    s.glyphText = "abc 2dr";
    drawGlyphText(ctx, 0, 24, s.glyphText);
    // Backspace clears the name offered, so "x" replaces "abc" instead of being added to it.
    keys.press("\b");
    enter("x");
    run(loadDrawing);
    EXPECT_EQ(messages, std::vector<std::string>{"   file not found    "});
    EXPECT_TRUE(showsText(0, 24, "xbc 2dr")) << "the tail of the longer name stays";
    EXPECT_EQ(host.title, "VARNOK - drawing 1 \"x\" * - wire");
}

TEST_F(DrawingFileTest, EscAtTheLoadPromptStillShowsAndWritesTheName) {
    s.drawingNames[0] = "1hp";
    keys.type("ab");
    // Unlike at the save prompt, Esc here still runs the finish: the name goes to the status line
    // and into the title block, while no file is read and no message appears.
    keys.press("\x1b");
    run(loadDrawing);
    EXPECT_TRUE(showsText(0, 24, "ab"));
    EXPECT_EQ(cell(77, 95, 0), 'a');
    EXPECT_EQ(cell(77, 96, 0), 'b');
    EXPECT_EQ(cell(77, 97, 0), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileTest, FailedLoads) {
    Bytes wrongMark = drawingFile(1000);
    wrongMark[0] = 0xFE;
    const Bytes full = drawingFile(1000);
    // The header promises 19,840 bytes and 100 follow, so 50 cells can be read before the data
    // ends.
    const Bytes shortFile = memoryImage(Bytes(full.begin() + 7, full.begin() + 7 + 100), 19840);

    struct Case {
        const char* what;
        std::optional<Bytes> file;
        std::string message;
        int cellsRead;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "   file not found    ", 0},
        {"wrong mark", wrongMark, "    unknown error    ", 0},
        {"short", shortFile, "    unknown error    ", 50},
        {"too short for a header", Bytes{0xFD, 0, 0}, "    unknown error    ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Removes the file of the case before, so that "missing" finds none and each case loads
        // its own.
        std::filesystem::remove(drive / "VNK-ART.ABC");
        if (c.file) {
            writeFile(drive / "VNK-ART.ABC", *c.file);
        }
        fillDrawing(0, 7);
        const std::vector<Int> before = cellsOf(0);
        s.cursorColumn = 4;
        s.cursorRow = 6;
        s.drawingNames[0] = "1hp";
        enter("abc");
        run(loadDrawing);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        const std::vector<Int> after = cellsOf(0);
        for (int k = 0; k < drawingWords; ++k) {
            if (k == 77 + 81 * 95 || k == 77 + 81 * 96 || k == 77 + 81 * 97) {
                continue;
            }
            // Cells read before the failure stay in the drawing and are not rolled back; for the
            // short file these are words 0 to 49.
            const Int expected =
                k < c.cellsRead ? fileCell(1000, k) : before[static_cast<std::size_t>(k)];
            ASSERT_EQ(after[static_cast<std::size_t>(k)], expected) << k;
        }
        EXPECT_EQ(cell(77, 95, 0), 'a') << "the finish writes the title block anyway";
        EXPECT_TRUE(showsText(0, 24, "abc"));
        EXPECT_EQ(s.cursorColumn, 4);
        EXPECT_EQ(s.cursorRow, 6);
        EXPECT_NE(s.failureTrap.handler, nullptr) << "the load's handler stays armed";
    }
}

TEST_F(DrawingFileTest, CellsThatNameNoGlyphLoadAsReadAndShowEmpty) {
    Bytes file = drawingFile(1000);
    // Word 81 * 3 + 4 = 247, whose low byte is at 7 + 2 * 247 = 501 in the file. The window starts
    // at the drawing's first cell, so row and column just change places.
    const int noGlyph = 81 * 3 + 4;  // drawing cell (4, 3): window cell (3, 4)
    const int negative = 81 * 5 + 6; // drawing cell (6, 5): window cell (5, 6)
    file[7 + 2 * noGlyph] = 0x00;    // 8,192
    file[7 + 2 * noGlyph + 1] = 0x20;
    file[7 + 2 * negative] = 0xFF; // -1
    file[7 + 2 * negative + 1] = 0xFF;
    writeFile(drive / "VNK-ART.ABC", file);
    s.drawingNames[0] = "1hp";
    enter("abc");
    run(loadDrawing);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cell(4, 3, 0), 8192);
    EXPECT_EQ(cell(6, 5, 0), -1);
    for (const auto& [column, row] : {std::pair{3, 4}, std::pair{5, 6}}) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(screen.pixel(8 * column + x, 8 * row + y), 0) << column << "," << row;
            }
        }
    }
}

TEST_F(DrawingFileTest, AFileLongerThanTheBlockIsCutToIt) {
    // The lengths go from one cell more than the 21,222 bytes of a drawing up to the largest the
    // length word can state.
    const std::pair<int, std::size_t> cases[] = {{6, 21224}, {6, 30000}, {7, 65535}};
    for (const auto& [drawing, length] : cases) {
        SCOPED_TRACE(length);
        messages.clear();
        Bytes data;
        // Rounds up to whole words, and the resize below cuts the spare byte again: 65,535 needs
        // 32,768 words, 65,536 bytes, less one.
        for (std::size_t k = 0; k < (length + 1) / 2; ++k) {
            data.push_back(static_cast<std::uint8_t>(k & 0xFF));
            // The mask keeps the cells below 4,096, hence the k % 4096 expected after the load.
            data.push_back(static_cast<std::uint8_t>((k >> 8) & 0x0F));
        }
        data.resize(length);
        writeFile(drive / "VNK-ART.BIG", memoryImage(data, length));
        s.currentDrawing = static_cast<Int>(drawing);
        fillDrawing(drawing - 1, 3);
        const std::vector<Int> neighbour = cellsOf(drawing - 1);
        s.drawingNames[static_cast<std::size_t>(drawing)] = "1hp";
        enter("big");
        run(loadDrawing);
        EXPECT_TRUE(messages.empty()) << messages.front();
        for (int k = 0; k < drawingWords; ++k) {
            if (k == 77 + 81 * 95 || k == 77 + 81 * 96 || k == 77 + 81 * 97) {
                continue;
            }
            ASSERT_EQ(cellsOf(drawing)[static_cast<std::size_t>(k)], k % 4096) << k;
        }
        EXPECT_EQ(cellsOf(drawing - 1), neighbour);
        // Drawing 7 comes right after drawing 6 and must still be empty. This holds because the
        // case that loads into 7 runs last.
        if (drawing == 6) {
            EXPECT_EQ(cellsOf(7), std::vector<Int>(drawingWords, 0));
        }
    }
}

TEST_F(DrawingFileTest, FailedSaveShowsTheMessageAndKeepsTheOldFileAndTitleBlock) {
    const Bytes old = drawingFile(77);
    writeFile(drive / "VNK-ART.ABC", old);
    // The write fails halfway through the save, before the new file takes the old one's place. The
    // title block follows a successful save only, so it stays empty, while the typed name is kept.
    ctx.disks.setFaultSeam([](WriteStep step) { return step == WriteStep::write ? ENOSPC : 0; });
    s.cursorColumn = 3;
    s.cursorRow = 9;
    enter("abc");
    run(saveDrawing);
    EXPECT_EQ(messages, std::vector<std::string>{"     disk full       "});
    EXPECT_EQ(readFile(drive / "VNK-ART.ABC"), old);
    EXPECT_EQ(treeOf(drive), std::set<std::string>{"VNK-ART.ABC"});
    EXPECT_EQ(cell(77, 95, 0), 0);
    EXPECT_EQ(s.drawingNames[0], "abc");
    EXPECT_EQ(s.cursorColumn, 3);
    EXPECT_EQ(s.cursorRow, 9);
    EXPECT_TRUE(s.keyText.none());
}

TEST_F(DrawingFileTest, BadNamesFailWithTheUnknownErrorAndTouchNothing) {
    const std::array<std::string, 4> names{"a/b", "..", "*", std::string("ab\0H", 4)};
    // The names are set directly and accepted with Enter, since typing stops at three characters.
    // The last one is what an up arrow after "ab" leaves behind.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        messages.clear();
        s.drawingNames[0] = name;
        keys.press("\r");
        run(saveDrawing);
        EXPECT_EQ(messages, std::vector<std::string>{"    unknown error    "});
        // The listing starts at root and not at the drive, so a file that ".." or a slash put
        // elsewhere below root would show up as well.
        EXPECT_EQ(treeOf(root.path()), std::set<std::string>{"A"});
    }
}

TEST_F(DrawingFileTest, F9AndF3FromTheEditLoopEndBackInIt) {
    s.savedCursorColumn = 5;
    s.savedCursorRow = 5;
    keys.press(fKey(9));
    enter("abc");
    // The order of the keys is the test: F9 saves the cell while it is empty, Z then fills it, and
    // F3 with Enter loads the same name again and brings the empty cell back.
    keys.press("Z"); // typed into the cell at the cursor once the loop runs again
    keys.press(fKey(3));
    keys.press("\r");
    run(editLoop);
    EXPECT_TRUE(std::filesystem::exists(drive / "VNK-ART.ABC"));
    EXPECT_EQ(cell(5, 5, 0), 0) << "the load read the file saved before Z was typed";
    EXPECT_TRUE(s.keyText.none());
    EXPECT_NE(s.failureTrap.handler, &generalFailureHandler) << "the load armed its own handler";
    EXPECT_NE(s.failureTrap.handler, nullptr);
}

} // namespace
} // namespace varnok::test
