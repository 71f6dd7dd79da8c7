/*
 * Checks how a typed name such as "A:NAME.EXT" is turned into a directory entry and how an entry
 * is matched to a typed name or a listing pattern. Most tests go through Disks on a temporary
 * drive, so parsing, lookup and file creation are exercised together. A refused name is tried for
 * loading, saving and text files, and the directory tree is compared to show that nothing was
 * created or changed. The later tests call the parsing and matching functions directly as well.
 */
#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"
#include "services/file_names.hpp"

namespace varnok::test {
namespace {

// On disk this becomes ten bytes, since saving puts a seven-byte header before the data.
const Bytes someData{1, 2, 3};

TEST(FileNames, TypedNamesNeverReachOutsideTheDrive) {
    // Each entry breaks one rule or more: path separators, control codes, an empty or blank part
    // before the dot, a second dot, wildcards where a single file is meant, or punctuation that
    // names may not hold.
    const char* names[] = {
        "A:../x",    "A:a/b",   "A:C:\\x",       "A:..",       "A:.",    "A:",
        "A:/etc/x",  "A:..\\x", "A:x\x01y",      "A:\x1fname", "A:a\nb", "A:VNK-ART.../x",
        "A:.hidden", "A:a.b.c", "A:*.*",         "A:a?b",      "A:a\"b", "A:a+b",
        "A:a,b",     "A:a;b",   "A:a<b",         "A:a=b",      "A:a>b",  "A:a[b",
        "A:a]b",     "A:a|b",   "A:VNK-ART.a/b", "A:   .x",
    };
    for (const char* name : names) {
        DriveA drive;
        // Lies next to the drive's directory A, exactly where "A:../x" would lead if the name were
        // handed to the file system as typed.
        writeFile(drive.root.path() / "x", std::string("outside"));
        const auto before = treeOf(drive.root.path());
        EXPECT_EQ(errorOf([&] { drive.disks.saveMemoryImage(name, someData, 0); }),
                  err::badFileName)
            << name;
        EXPECT_EQ(errorOf([&] { drive.disks.openTextFile(name, FileMode::write); }),
                  err::badFileName)
            << name;
        EXPECT_EQ(errorOf([&] { drive.disks.openTextFile(name, FileMode::read); }),
                  err::badFileName)
            << name;
        Bytes block(4, 0);
        EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage(name, block); }), err::badFileName)
            << name;
        EXPECT_EQ(treeOf(drive.root.path()), before) << name;
        EXPECT_EQ(readFile(drive.root.path() / "x"), Bytes({'o', 'u', 't', 's', 'i', 'd', 'e'}));
    }
}

TEST(FileNames, AnswersThatNameNoDriveFail53ReadingAnd71Writing) {
    // "A::X" is the name that a drive answer of "A:" builds: the answer, not the name, is wrong.
    for (const char* name :
         {"E:X", "AB:X", ":X", "X", "1:X", "../A:X", "\x01:X", " A:X", "A::X", "b::X", "C:::X"}) {
        // The letter must be one of A to D and stand alone before the colon: "E:X" is past the
        // last drive, "AB:X" has two letters, and the blank in " A:X" is not trimmed away.
        DriveA drive;
        Bytes block(4, 0);
        EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage(name, block); }), err::fileNotFound)
            << name;
        EXPECT_EQ(errorOf([&] { drive.disks.openTextFile(name, FileMode::read); }),
                  err::fileNotFound)
            << name;
        EXPECT_EQ(errorOf([&] { drive.disks.saveMemoryImage(name, someData, 0); }),
                  err::diskNotReady)
            << name;
        EXPECT_EQ(errorOf([&] { drive.disks.openTextFile(name, FileMode::write); }),
                  err::diskNotReady)
            << name;
        // Only the drive's own directory is there, so not even "../A:X" or "X" made a file next to
        // it.
        EXPECT_EQ(treeOf(drive.root.path()), std::set<std::string>{"A"}) << name;
    }
}

TEST(FileNames, ADriveWithoutADirectoryIsNotReady) {
    TempDir root;
    DriveMap map;
    // Drive A has a directory that does not exist, and B to D have none at all. Both count as not
    // ready, even for loading, whereas a letter that names no drive gives fileNotFound there.
    map.directories[0] = root.path() / "missing";
    Disks disks(map);
    Bytes block(4, 0);
    for (const char* name : {"A:X", "B:X", "c:X", "D:X"}) {
        EXPECT_EQ(errorOf([&] { disks.loadMemoryImage(name, block); }), err::diskNotReady) << name;
        EXPECT_EQ(errorOf([&] { disks.saveMemoryImage(name, someData, 0); }), err::diskNotReady)
            << name;
        EXPECT_EQ(errorOf([&] { disks.openTextFile(name, FileMode::write); }), err::diskNotReady)
            << name;
    }
    // The missing directory is not created on the way either.
    EXPECT_TRUE(treeOf(root.path()).empty());
}

TEST(FileNames, EveryDriveLetterInEitherCaseReachesItsDirectory) {
    TempDir root;
    DriveMap map;
    for (int i = 0; i < 4; ++i) {
        // Index 0 is drive A and index 3 is drive D, so i = 2 gives the directory "C".
        map.directories[static_cast<std::size_t>(i)] = root.path() / std::string(1, char('A' + i));
        std::filesystem::create_directories(*map.directories[static_cast<std::size_t>(i)]);
    }
    Disks disks(map);
    for (const char* drive : {"A", "b", "C", "d"}) {
        disks.saveMemoryImage(std::string(drive) + ":F", someData, 0);
    }
    EXPECT_EQ(treeOf(root.path()),
              (std::set<std::string>{"A", "A/F", "B", "B/F", "C", "C/F", "D", "D/F"}));
}

TEST(FileNames, LookupIgnoresCaseAndNewFilesAreUpperCase) {
    DriveA drive;
    // A seven-byte header that states one data byte, then the byte 42.
    writeFile(drive.a / "vnk-art.abc", Bytes{0xFD, 0, 0, 0, 0, 1, 0, 42});
    Bytes block(1, 0);
    drive.disks.loadMemoryImage("A:VNK-ART.ABC", block);
    EXPECT_EQ(block[0], 42);
    // Cleared so that the second load has to bring the 42 back itself.
    block[0] = 0;
    drive.disks.loadMemoryImage("a:Vnk-Art.aBc", block);
    EXPECT_EQ(block[0], 42);

    // Saving under the name replaces the file that answers to it.
    drive.disks.saveMemoryImage("A:VNK-ART.ABC", Bytes{7}, 0);
    // An existing entry keeps its own spelling when it is replaced; a second, upper-case entry
    // beside it would answer to the same typed name.
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"vnk-art.abc"});
    EXPECT_EQ(readFile(drive.a / "vnk-art.abc").back(), 7);

    // No entry answers to this name or the next one, so new files are made, in upper case
    // whichever way they were typed.
    drive.disks.saveMemoryImage("a:vnk-art.xyz", someData, 0);
    drive.disks.openTextFile("A:vnk-art4.fls", FileMode::write);
    drive.disks.closeFile(1);
    EXPECT_EQ(treeOf(drive.a),
              (std::set<std::string>{"vnk-art.abc", "VNK-ART.XYZ", "VNK-ART4.FLS"}));
}

TEST(FileNames, LookupPrefersTheUpperCaseSpellingAndPassesOverDirectories) {
    DriveA drive;
    // Two separate entries on a file system that tells case apart. Their data bytes, 1 and 2, show
    // which of them was read.
    writeFile(drive.a / "Data.Bin", Bytes{0xFD, 0, 0, 0, 0, 1, 0, 1});
    writeFile(drive.a / "DATA.BIN", Bytes{0xFD, 0, 0, 0, 0, 1, 0, 2});
    std::filesystem::create_directory(drive.a / "SUB");
    Bytes block(1, 0);
    drive.disks.loadMemoryImage("A:data.bin", block);
    EXPECT_EQ(block[0], 2);
    // A directory alone under the name is a file of the wrong kind, not a missing one.
    EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage("A:SUB", block); }), err::badFileMode);
    std::filesystem::create_directory(drive.a / "data.dir");
    writeFile(drive.a / "DATA.DIR", Bytes{0xFD, 0, 0, 0, 0, 1, 0, 3});
    drive.disks.loadMemoryImage("A:data.dir", block);
    EXPECT_EQ(block[0], 3); // the file, not the directory of the same name
}

// Every name the program makes is valid UTF-8, and found again under the code the user typed;
// files named by an older version with raw codes are still found; a name with a character the
// code page lacks is one this system cannot type, so it is neither found nor listed.
TEST(FileNames, NamesBeyondAsciiAreUtf8OnDiskAndFoundAgain) {
    DriveA drive;
    const std::string typed = "A:VNK-ART.\x82\x9C\x82"; // é£é
    drive.disks.saveMemoryImage(typed, someData, 0);
    // Code 0x82 becomes the two bytes C3 A9 and 0x9C becomes C2 A3. The extension takes six bytes
    // on disk but is still three characters, so the limit of three counts codes, not bytes.
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"VNK-ART.\xC3\xA9\xC2\xA3\xC3\xA9"});
    Bytes block(3, 0);
    EXPECT_EQ(drive.disks.loadMemoryImage(typed, block), 3u);
    drive.disks.saveMemoryImage(typed, someData, 0); // replaces, no second file
    EXPECT_EQ(treeOf(drive.a).size(), 1u);

    // A lone 0x82 is not valid UTF-8, which is what tells a raw name from an encoded one.
    writeFile(drive.a / "OLD.\x82",
              Bytes{0xFD, 0, 0, 0, 0, 1, 0, 1}); // raw, as older versions wrote
    EXPECT_EQ(drive.disks.loadMemoryImage("A:OLD.\x82", block), 1u);
    writeFile(drive.a / "\xE4\xB8\xAD.ABC", Bytes{0xFD, 0, 0, 0, 0, 1, 0, 1}); // a CJK character
    // These three bytes are valid UTF-8 for one character, so they must not be taken for three raw
    // codes.
    EXPECT_FALSE(storedEntryName("\xE4\xB8\xAD.ABC").has_value());
    // The way back: the UTF-8 entry gives the same codes that were typed above.
    EXPECT_EQ(storedEntryName("VNK-ART.\xC3\xA9\xC2\xA3\xC3\xA9")->stored(),
              "VNK-ART.\x82\x9C\x82");
}

TEST(FileNames, LongPartsAreCutToEightAndThree) {
    struct Case {
        const char* typed;
        const char* stored;
        const char* onDisk = nullptr; // when it is not the stored name
    };
    // The part before the dot keeps eight characters and the part after it three: ABCDEFGHIJ.TXT
    // gives ABCDEFGH.TXT. Blanks at the end of a part are dropped, while a blank inside stays. A
    // dot with nothing after it goes too.
    const Case cases[] = {
        {"A:VNK-ART.LONGNAME", "VNK-ART.LON"},
        {"A:ABCDEFGHIJ.TXT", "ABCDEFGH.TXT"},
        {"A:abcdefghij.text", "ABCDEFGH.TEX"},
        {"A:VNK-ART.", "VNK-ART"},
        {"A:VNK-ART.ab ", "VNK-ART.AB"},
        {"A:AB   .X", "AB.X"},
        {"A:ABCDEFGH .X", "ABCDEFGH.X"},
        {"A:a b.c d", "A B.C D"},
        // Codes above 127 are written as UTF-8 of what the code page shows: Σ─.Ç
        {"A:\xe4\xc4.\x80", "\xe4\xc4.\x80", "\xCE\xA3\xE2\x94\x80.\xC3\x87"},
    };
    for (const Case& c : cases) {
        // Checks the parsed name alone first, then the entry it makes on disk, then that the
        // stored form, typed as a name, finds the same file.
        const FileName name = parseFileName(c.typed, DiskAccess::write);
        EXPECT_EQ(name.stored(), c.stored) << c.typed;
        DriveA drive;
        drive.disks.saveMemoryImage(c.typed, someData, 0);
        EXPECT_EQ(treeOf(drive.a), std::set<std::string>{c.onDisk ? c.onDisk : c.stored})
            << c.typed;
        Bytes block(3, 0);
        EXPECT_EQ(drive.disks.loadMemoryImage(std::string("A:") + c.stored, block), 3u);
    }
    // A long name reads the file its cut form names.
    DriveA drive;
    drive.disks.saveMemoryImage("A:VNK-ART.LON", someData, 0);
    Bytes block(3, 0);
    EXPECT_EQ(drive.disks.loadMemoryImage("A:VNK-ART.LONGER", block), 3u);
}

TEST(FileNames, WritingReplacesALinkInsteadOfWritingThroughIt) {
    DriveA drive;
    // The link's target lies outside the drive, so its bytes show whether a save went through the
    // link.
    writeFile(drive.root.path() / "elsewhere", std::string("keep"));
    std::filesystem::create_symlink(drive.root.path() / "elsewhere", drive.a / "OUT.BIN");
    Bytes block(4, 0);
    EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage("A:OUT.BIN", block); }),
              err::badFileMode); // read through the link: "keep" is no memory image
    drive.disks.saveMemoryImage("A:OUT.BIN", someData, 0);
    EXPECT_EQ(readFile(drive.root.path() / "elsewhere"), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(std::filesystem::is_symlink(drive.a / "OUT.BIN"));
    // Seven header bytes and three of data, now in a regular file where the link was.
    EXPECT_EQ(readFile(drive.a / "OUT.BIN").size(), 10u);
}

TEST(FilePatterns, MatchLikeTheOldListings) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Each part is matched on its own. "*" without a dot asks for an empty extension, so it takes
    // X but not X.Y, while ".*" also takes a name with no extension. A star ends the comparison of
    // its part: in A*B the B is not looked at, so AZZ matches. A pattern is cut like a name,
    // LONGER to LON, and an empty one matches X as "*.*" would.
    const Case cases[] = {
        {"A:VNK-ART.*", "VNK-ART.ABC", true},
        {"A:VNK-ART.*", "vnk-art.x", true},
        {"A:VNK-ART.*", "VNK-ART", true},
        {"A:VNK-ART.*", "VNK-ART4.FLS", false},
        {"A:VNK-ART.*", "VNK-AR.ABC", false},
        {"A:*.*", "ANYTHING.TXT", true},
        {"A:", "X", true},
        {"A:*", "X", true},
        {"A:*", "X.Y", false},
        {"A:V?K*.D?E", "VNK-CHR.DAE", true},
        {"A:V?K*.D?E", "VNK-CHR.DAG", false},
        {"A:A*B.X", "AZZ.X", true},
        {"A:VNK-ART.LONGER", "VNK-ART.LON", true},
    };
    for (const Case& c : cases) {
        const auto name = storedEntryName(c.name);
        // Has to stop the test when the name is refused, because the next line dereferences it.
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(matchesPattern(parseFilePattern(c.pattern), *name), c.matches)
            << c.pattern << " " << c.name;
    }
    // Entries that no typed name can lead to: a part that is too long, a second dot, nothing
    // before the dot, a blank at the end of a part, or a refused character. Listing them would
    // show files that could not be opened.
    for (const char* entry : {"LONGFILENAME.TXT", "A.B.C", ".hidden", "A.LONG", "a b .x", "a+b"}) {
        EXPECT_FALSE(storedEntryName(entry)) << entry;
    }
    EXPECT_EQ(errorOf([] { parseFilePattern("A:a/*"); }), err::badFileName);
    // An unknown drive in a pattern gives the error of reading, since listing only reads.
    EXPECT_EQ(errorOf([] { parseFilePattern("Q:*.*"); }), err::fileNotFound);
}

} // namespace
} // namespace varnok::test
