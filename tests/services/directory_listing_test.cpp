/*
 * Checks what listing a directory puts on the screen: the drive line, the entries in pairs, the
 * free-space line and the errors for patterns that give no listing. Each test fills a temporary
 * drive A, takes a screen from listingScreen, calls listDirectory on it and reads the rows back as
 * text. The row numbers rest on that prepared screen: its rule fills row 1, so the drive line
 * comes on row 2 and the entries start on row 3.
 */
#include <regex>

#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

// A screen as the directory screen leaves it before the listing: a rule on row 1, cursor below.
Screen listingScreen() {
    Screen screen;
    setGraphicsMode(screen);
    printText(screen, std::string(40, '='), true);
    return screen;
}

void touch(const std::filesystem::path& path) {
    writeFile(path, Bytes{0xFD, 0, 0, 0, 0, 0, 0});
}

// The free-space line: a blank, the number, a blank and "Bytes free", with no line end after it.
void expectFreeLine(const Screen& screen, int row, const std::filesystem::path& directory) {
    const std::string line = rowText(screen, row);
    std::smatch match;
    // The whole row must match, so stray text after "free" fails too. The ASSERT leaves only this
    // helper, before match[1] is used; the calling test goes on.
    ASSERT_TRUE(std::regex_match(line, match, std::regex(" ([0-9]+) Bytes free"))) << line;
    const double shown = std::stod(match[1]);
    const double available = static_cast<double>(std::filesystem::space(directory).available);
    // Other processes can change the free space between the listing and this query, hence the
    // margin of 64 MiB.
    EXPECT_NEAR(shown, available, 64.0 * 1024 * 1024);
    EXPECT_EQ(screen.textRow, row);
    // Columns count from 1: " 123 Bytes free" has 15 characters, so the cursor stands in column
    // 16.
    EXPECT_EQ(screen.textColumn, static_cast<int>(line.size()) + 1);
}

TEST(DirectoryListing, TwoEntriesToALineAndTheLastLineEndedInAnyCase) {
    struct Case {
        int files;
        std::vector<std::string> rows; // from row 2, blanks at the ends removed
    };
    // The second entry of a pair ends its line and the end of the list ends one more, so an even
    // count leaves an empty row. With 2 files the pair is on row 3, row 4 is empty and the
    // free-space line is on row 5; with 1 file it is on row 4.
    const Case cases[] = {
        {1, {"A:\\", "VNK-ART .A"}},
        {2, {"A:\\", "VNK-ART .A        VNK-ART .B", ""}},
        {3, {"A:\\", "VNK-ART .A        VNK-ART .B", "VNK-ART .C"}},
        {4, {"A:\\", "VNK-ART .A        VNK-ART .B", "VNK-ART .C        VNK-ART .D", ""}},
    };
    for (const Case& c : cases) {
        DriveA drive;
        for (int i = 0; i < c.files; ++i) {
            touch(drive.a / ("VNK-ART." + std::string(1, static_cast<char>('A' + i))));
        }
        Screen screen = listingScreen();
        drive.disks.listDirectory(screen, "A:VNK-ART.*");
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rowText(screen, static_cast<int>(i) + 2), c.rows[i])
                << c.files << " files, row " << i + 2;
        }
        expectFreeLine(screen, static_cast<int>(c.rows.size()) + 2, drive.a);
    }
}

TEST(DirectoryListing, EntriesAreEighteenCharactersWithDirectoriesMarked) {
    DriveA drive;
    touch(drive.a / "vnk-art.abc");
    touch(drive.a / "VNK-ART");
    std::filesystem::create_directory(drive.a / "VNK-ART.DIR");
    Screen screen = listingScreen();
    drive.disks.listDirectory(screen, "a:vnk-art.*");
    // An entry is 8 characters of name, a dot, 3 of extension and 6 that are blank or "<DIR> ", 18
    // in all. The lower-case file and pattern also show that case does not matter and that names
    // are shown in capitals.
    EXPECT_EQ(textAt(screen, 3, 1, 36), "VNK-ART .         VNK-ART .ABC      ");
    EXPECT_EQ(textAt(screen, 4, 1, 18), "VNK-ART .DIR<DIR> ");
}

TEST(DirectoryListing, OnlyNamesTheProgramCanOpenAreListed) {
    DriveA drive;
    // The first four break the name form: a long extension, a second dot, a leading dot, a plus
    // sign. The next two are valid but match only the wider pattern further down.
    for (const char* name : {"VNK-ART.TOOLONG", "VNK-ART.A.B", ".VNK-ART.X.~123", "VNK-ART.A+B",
                             "VNK-ART4.FLS", "VNK-CHR.DAE", "VNK-ART.OK"}) {
        touch(drive.a / name);
    }
    Screen screen = listingScreen();
    drive.disks.listDirectory(screen, "A:VNK-ART.*");
    EXPECT_EQ(rowText(screen, 3), "VNK-ART .OK");
    expectFreeLine(screen, 4, drive.a);

    Screen all = listingScreen();
    drive.disks.listDirectory(all, "A:*.*");
    // The files were made in another order, so this also expects the entries sorted by name.
    EXPECT_EQ(rowText(all, 3), "VNK-ART .OK       VNK-ART4.FLS");
    EXPECT_EQ(rowText(all, 4), "VNK-CHR .DAE");
}

TEST(DirectoryListing, NoMatchWritesTheFirstLineThenFails53) {
    DriveA drive;
    // Without a wildcard in its name part, the pattern does not reach VNK-ART4.
    touch(drive.a / "VNK-ART4.FLS");
    Screen screen = listingScreen();
    EXPECT_EQ(errorOf([&] { drive.disks.listDirectory(screen, "A:VNK-ART.*"); }),
              err::fileNotFound);
    EXPECT_EQ(rowText(screen, 2), "A:\\");
    EXPECT_EQ(screen.textRow, 3);
    EXPECT_EQ(rowText(screen, 3), "");
}

TEST(DirectoryListing, BadDrivesAndPatternsWriteNothing) {
    struct Case {
        const char* pattern;
        int expected;
    };
    // The fixture gives a directory to drive A alone, so B is a drive without a disk, while E is
    // past the four drives of the map.
    const Case cases[] = {
        {"B:*.*", err::diskNotReady},
        {"E:*.*", err::fileNotFound},
        {"A:../*", err::badFileName},
    };
    for (const Case& c : cases) {
        DriveA drive;
        touch(drive.a / "X");
        Screen screen = listingScreen();
        const Screen before = screen;
        EXPECT_EQ(errorOf([&] { drive.disks.listDirectory(screen, c.pattern); }), c.expected)
            << c.pattern;
        // Comparing pixels shows that not even the drive line was drawn before the failure.
        EXPECT_EQ(screen.pixels, before.pixels) << c.pattern;
    }
}

} // namespace
} // namespace varnok::test
