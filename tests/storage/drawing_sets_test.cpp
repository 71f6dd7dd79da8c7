/*
 * Runs the F2 menu for a set of four drawings against a drive directory, a queue of typed keys and
 * a fake screen. Tests of the menu's look call showDirectory and let the keys run out at a
 * question, which leaves the screen as it stands there; tests of a finished command go through
 * pressF2 and the edit loop. Files and keys must be in place before the run starts. Screen text,
 * state, drawing cells and files on the drive are then compared.
 */
#include "storage/drawing_sets.hpp"

#include "editor/function_keys.hpp"
#include "storage/drawing_files.hpp"
#include "storage/storage_fixture.hpp"

namespace varnok::test {
namespace {

struct DrawingSetTest : StorageTest {
    // A drawing file per name whose cell k is first + k.
    void putDrawingFile(const std::string& extension, int first) {
        writeFile(drive / ("VNK-ART." + extension), drawingFile(first, 200));
    }
    // The set file as it is written.
    static std::string setRecord(const std::array<std::string, 4>& names) {
        return "\"" + names[0] + "\",\"" + names[1] + "\",\"" + names[2] + "\",\"" + names[3] +
               "\"\r\n";
    }
    void putSetFile(const std::string& text) { writeFile(drive / "VNK-ART4.FLS", text); }
    std::string setFile() const {
        const Bytes bytes = readFile(drive / "VNK-ART4.FLS");
        return std::string(bytes.begin(), bytes.end());
    }
    bool ruleOn(int row) const {
        for (int column = 1; column <= 40; ++column) {
            if (!cellShows(screen, row, column, 205)) {
                return false;
            }
        }
        return true;
    }
    // F2 from the edit loop, and the lines typed at the menu.
    void pressF2(const std::vector<std::string>& lines) {
        keys.press(fKey(2));
        for (const std::string& line : lines) {
            enter(line);
        }
        run(editLoop);
    }
    std::array<std::string, 4> firstNames() const {
        return {s.drawingNames[0], s.drawingNames[1], s.drawingNames[2], s.drawingNames[3]};
    }
};

TEST_F(DrawingSetTest, ListingBetweenTwoRulesAndTheMenuBelow) {
    struct Case {
        int files;
        std::vector<std::string> rows; // rows 2 onward, up to the second rule
    };
    // Files are listed two to a row from row 3, and an even count leaves an empty row before the
    // second rule: two files fill row 3, row 4 is blank and the rule is on row 5, the same as for
    // three files. The counts must rise, because the drive is not emptied between cases.
    const Case cases[] = {
        {1, {"A:\\", "VNK-ART .A"}},
        {2, {"A:\\", "VNK-ART .A        VNK-ART .B", ""}},
        {3, {"A:\\", "VNK-ART .A        VNK-ART .B", "VNK-ART .C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        for (int i = 0; i < c.files; ++i) {
            putDrawingFile(std::string(1, static_cast<char>('A' + i)), 0);
        }
        putSetFile(setRecord({"A", "B", "C", "D"})); // not a drawing file: not listed
        run(showDirectory);                          // the keys run out at the menu's question
        EXPECT_EQ(screen.mode, ScreenMode::graphics);
        EXPECT_TRUE(ruleOn(1));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(screen, static_cast<int>(i) + 2), c.rows[i]) << i + 2;
        }
        const int secondRule = static_cast<int>(c.rows.size()) + 2;
        EXPECT_TRUE(ruleOn(secondRule)) << "the rule replaces the free-space line";
        for (int row = secondRule + 1; row < 18; ++row) {
            EXPECT_EQ(rowText(screen, row), "") << row;
        }
        EXPECT_EQ(rowText(screen, 18), "        (E)nter 4 new file names");
        EXPECT_EQ(rowText(screen, 19), "");
        EXPECT_EQ(rowText(screen, 20), "        (L)oad 4 selected files");
        EXPECT_EQ(rowText(screen, 21), "");
        EXPECT_EQ(rowText(screen, 22), "        (C)ontinue");
        EXPECT_EQ(rowText(screen, 23), "?");
        EXPECT_EQ(screen.textColumn, 3);
    }
}

TEST_F(DrawingSetTest, ALongListingIsOverwrittenByTheMenu) {
    for (int n = 100; n <= 132; ++n) {
        putDrawingFile(std::to_string(n), 0); // 33 entries: rows 3 to 19, the rule on row 20
    }
    run(showDirectory);
    EXPECT_EQ(rowText(screen, 17), "VNK-ART .128      VNK-ART .129");
    // The menu starts at column 9 and does not write its indent, so the first eight characters of
    // entry 130 stay. Entry 131, from column 19 to 30, is covered by the 24 characters of the menu
    // line.
    EXPECT_EQ(rowText(screen, 18), "VNK-ART (E)nter 4 new file names");
    EXPECT_EQ(rowText(screen, 19), "VNK-ART .132");
    EXPECT_EQ(textAt(screen, 20, 9, 23), "(L)oad 4 selected files");
    // The menu text takes columns 9 to 31 of the rule's row, so 8 and 32 are the nearest cells
    // that must still show the rule.
    for (const int column : {1, 8, 32, 40}) {
        EXPECT_TRUE(cellShows(screen, 20, column, 205)) << column;
    }
}

TEST_F(DrawingSetTest, ContinueChangesNothingAndDrawsTheEditor) {
    putDrawingFile("A", 500);
    putSetFile(setRecord({"A", "A", "A", "A"}));
    pressF2({"C"});
    EXPECT_EQ(screen.mode, ScreenMode::graphics);
    EXPECT_EQ(s.paletteRow, 0) << "the whole editor screen";
    EXPECT_EQ(firstNames(), (std::array<std::string, 4>{"1hp", "1hp", "1hp", "1hp"}));
    EXPECT_EQ(cellsOf(0), std::vector<Int>(drawingWords, 0));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingSetTest, AnyOtherAnswerAsksForFourNames) {
    // Case matters: the capitals C and L have their own effect in the other tests, while "c" and
    // "l" end here like "E" and an empty line.
    for (const std::string answer : {"c", "E", "e", "l", "", "x"}) {
        SCOPED_TRACE(answer);
        putDrawingFile("A", 0);
        enter(answer);
        run(showDirectory);
        EXPECT_EQ(rowText(screen, 24), "        ENTER 4 NAMES?");
    }
}

TEST_F(DrawingSetTest, FourNewNamesWriteTheSetFileAndLoadTheFourDrawings) {
    putDrawingFile("P1", 1000);
    putDrawingFile("P2", 2000);
    putDrawingFile("P3", 3000);
    putDrawingFile("P4", 4000);
    fillDrawing(4, 9);
    const std::vector<Int> drawing4 = cellsOf(4);
    s.currentDrawing = 2;
    s.windowLeft = 31;
    s.savedCursorColumn = 7;
    s.savedCursorRow = 8;
    pressF2({"E", "P1,P2,P3", "P1,P2,P3,P4"}); // three names ask again
    EXPECT_EQ(setFile(), setRecord({"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(firstNames(), (std::array<std::string, 4>{"P1", "P2", "P3", "P4"}));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cell(0, 0, k), 1000 * (k + 1));
        // A cell's index is row + 81 * column, so row 37 of column 2 is 37 + 162 = 199, the last
        // of the 200 written; for k = 2 it holds 3199. Row 0 of column 3 is index 243, beyond the
        // file.
        EXPECT_EQ(cell(37, 2, k), 1000 * (k + 1) + 37 + 162);
        EXPECT_EQ(cell(0, 3, k), 0) << "the rest of the drawing as it was";
    }
    EXPECT_EQ(cellsOf(4), drawing4);
    EXPECT_EQ(s.currentDrawing, 2);
    EXPECT_EQ(s.windowLeft, 31);
    EXPECT_EQ(s.cursorColumn, 7);
    EXPECT_EQ(s.cursorRow, 8);
    EXPECT_TRUE(showsText(0, 24, "P3 ")) << "the editor shows drawing 2's new name";
    EXPECT_EQ(host.title, "VARNOK - drawing 3 \"P3\" - junction");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingSetTest, ThreeNamesAskAgainWithRedoFromStart) {
    putDrawingFile("A", 0);
    // A small c is not the continue command, so the next line answers the names question. Three
    // names are refused as a whole: none is taken over and no set file is made.
    enter("c");
    enter("a,b,c");
    run(showDirectory);
    EXPECT_EQ(rowText(screen, 24), "Redo from start");
    EXPECT_EQ(rowText(screen, 25), "ENTER 4 NAMES?");
    EXPECT_FALSE(std::filesystem::exists(drive / "VNK-ART4.FLS"));
    EXPECT_EQ(s.drawingNames[0], "1hp");
}

TEST_F(DrawingSetTest, ALongSetNameIsTakenWholeAndLoadsTheFileOfItsFirstThreeLetters) {
    putDrawingFile("LON", 1234);
    putDrawingFile("B", 0);
    putDrawingFile("C", 0);
    putDrawingFile("D", 0);
    // The name is cut to three letters, and its case ignored, only to find the file; the state and
    // the set file keep it as typed.
    pressF2({"E", "longname,b,c,d"});
    EXPECT_EQ(s.drawingNames[0], "longname");
    EXPECT_EQ(setFile(), setRecord({"longname", "b", "c", "d"}));
    EXPECT_EQ(cell(0, 0, 0), 1234) << "VNK-ART.LONGNAME is the file VNK-ART.LON";
    EXPECT_EQ(cell(77, 95, 0), 0) << "the set writes no title block";
    EXPECT_TRUE(showsText(0, 24, "longname "));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingSetTest, ALargeDrawingSavedWithF9LoadsWholeThroughTheSet) {
    s.drawingColumns = 130;
    fillDrawing(0, 77);
    const std::vector<Int> saved = cellsOf(0); // the title block follows the file
    enter("big");
    run(saveDrawing);
    for (const char* name : {"B", "C", "D"}) {
        putDrawingFile(name, 0);
    }
    // The name big stands fourth, so what was saved from drawing 0 comes back in drawing 3. The 5s
    // put there beforehand would show through wherever the load fell short of the 77s.
    putSetFile("\"D\",\"C\",\"B\",\"big\"\r\n");
    fillDrawing(3, 5);
    pressF2({"L"});
    EXPECT_EQ(cellsOf(3), saved) << "columns 123 to 130 came back too";
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingSetTest, LoadReadsTheNamesFromTheSetFile) {
    putDrawingFile("W", 100);
    putDrawingFile("X", 200);
    putDrawingFile("Y", 300);
    putDrawingFile("Z", 400);
    putSetFile("W, X\r\n\"Y\",Z\n"); // typed by hand: unquoted, over two lines
    s.currentDrawing = 3;
    pressF2({"L"});
    EXPECT_EQ(firstNames(), (std::array<std::string, 4>{"W", "X", "Y", "Z"}));
    EXPECT_EQ(cell(0, 0, 3), 400);
    EXPECT_EQ(setFile(), "W, X\r\n\"Y\",Z\n") << "loading does not write the set";
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingSetTest, Failures) {
    struct Case {
        const char* what;
        std::vector<std::string> files; // drawing files present
        std::optional<std::string> setFile;
        std::vector<std::string> answers;
        std::string message;
        std::array<std::string, 4> names;
        // Loading goes in order and stops at the first failure, so this counts the drawings from 0
        // that must have new cells; the others must be untouched.
        int drawingsLoaded;
    };
    const std::array<std::string, 4> unchanged{"1hp", "1hp", "1hp", "1hp"};
    const std::array<std::string, 4> abcd{"A", "B", "C", "D"};
    // Names are taken before drawings. A set of two names replaces those two and fails before a
    // drawing is loaded; a set of four replaces all four, and a bad third file stops the loading
    // after two drawings, so D stays unread although its file is there. With no drawing file the
    // listing itself fails, so that case needs no answer.
    const Case cases[] = {
        {"no drawing file", {}, setRecord(abcd), {}, "   file not found    ", unchanged, 0},
        {"L without a set file", {"A"}, std::nullopt, {"L"}, "   file not found    ", unchanged, 0},
        {"missing third file",
         {"A", "B", "D"},
         setRecord(abcd),
         {"L"},
         "   file not found    ",
         abcd,
         2},
        {"fewer than four names",
         {"A", "B", "C", "D"},
         "\"A\",\"B\"\r\n",
         {"L"},
         "    unknown error    ",
         {"A", "B", "1hp", "1hp"},
         0},
        {"a name reaching out of the drive",
         {"A", "B", "D"},
         std::nullopt,
         {"E", "A,B,../x,D"},
         "    unknown error    ",
         {"A", "B", "../x", "D"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(drive);
        std::filesystem::create_directories(drive);
        for (const std::string& name : c.files) {
            // Each file starts with a number of its own, 1000 plus the letter's code: A gives
            // 1065, B 1066. That shows which file a drawing came from.
            putDrawingFile(name, 1000 + name[0]);
        }
        if (c.setFile) {
            putSetFile(*c.setFile);
        }
        // All cases share one fixture, so names, cells and messages have to be set back by hand.
        s.drawingNames = {"1hp", "1hp", "1hp", "1hp", "1hp", "1hp", "1hp", "1hp"};
        for (int k = 0; k < 4; ++k) {
            fillDrawing(k, 5);
        }
        const std::vector<Int> before = cellsOf(0);
        const std::set<std::string> filesBefore = treeOf(root.path());
        messages.clear();
        pressF2(c.answers);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(firstNames(), c.names);
        for (int k = 0; k < 4; ++k) {
            if (k < c.drawingsLoaded) {
                EXPECT_EQ(cell(0, 0, k), 1000 + c.names[static_cast<std::size_t>(k)][0]) << k;
            } else {
                EXPECT_EQ(cellsOf(k), before) << k;
            }
        }
        std::set<std::string> filesAfter = treeOf(root.path());
        // The set file goes into both sets, so it makes no difference whether the case had it from
        // the start or made it by answering E.
        filesAfter.insert("A/VNK-ART4.FLS");
        std::set<std::string> expected = filesBefore;
        expected.insert("A/VNK-ART4.FLS");
        EXPECT_EQ(filesAfter, expected) << "nothing but the set file is created";
        EXPECT_EQ(screen.mode, ScreenMode::graphics);
        EXPECT_EQ(s.paletteRow, 0) << "the editor screen is drawn again";
        EXPECT_TRUE(showsText(0, 24, c.names[0]));
    }
}

TEST_F(DrawingSetTest, AFailedSetFileWriteKeepsTheOldSetAndLoadsNothing) {
    putDrawingFile("A", 0);
    const std::string old = setRecord({"A", "A", "A", "A"});
    putSetFile(old);
    // A nonzero result makes that step fail with this error number; 0 lets the step go on.
    ctx.disks.setFaultSeam([](WriteStep step) { return step == WriteStep::sync ? EIO : 0; });
    pressF2({"E", "A,A,A,A"});
    EXPECT_EQ(messages, std::vector<std::string>{"    unknown error    "});
    EXPECT_EQ(setFile(), old);
    EXPECT_EQ(treeOf(drive), (std::set<std::string>{"VNK-ART.A", "VNK-ART4.FLS"}));
    // The names in the state are replaced before the file is written, so they are the new ones
    // even after a failed write.
    EXPECT_EQ(firstNames(), (std::array<std::string, 4>{"A", "A", "A", "A"}));
    EXPECT_EQ(cell(0, 0, 0), 0) << "no drawing is loaded";
}

} // namespace
} // namespace varnok::test
