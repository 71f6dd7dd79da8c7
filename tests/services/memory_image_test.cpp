/*
 * Checks the memory image format, a seven-byte header followed by data, both through Disks on a
 * temporary drive and through the encoder and decoder alone. The header holds a mark, a segment,
 * an offset and a length, each word with its low byte first. The helpers build recognisable data
 * and headers with any length or mark, so that files can disagree with what their header states.
 * Destinations are filled with 0xEE beforehand to show which bytes a load touched.
 */
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"
#include "services/memory_image.hpp"

namespace varnok::test {
namespace {

// Gives 3, 10, 17 and so on, modulo 256. As 7 is odd, the values repeat only after 256 bytes, so a
// copy shifted by a few bytes would not compare equal.
Bytes counting(std::size_t n) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

// The segment and offset words are deliberately not zero: a load must put the data at the start of
// the destination whatever they say. A length of 19840 (0x4D80) is stored as 0x80, 0x4D.
Bytes header(std::uint16_t length, std::uint8_t mark = 0xFD) {
    return Bytes{mark,
                 0x34,
                 0x12,
                 0x78,
                 0x56,
                 static_cast<std::uint8_t>(length & 0xFF),
                 static_cast<std::uint8_t>(length >> 8)};
}

TEST(MemoryImage, LargestImageRoundTripsAndLeavesTheLastByteOfTheBlock) {
    DriveA drive;
    // 65535 is the largest count the 16-bit length word can state; with the header the file has
    // 65542 bytes.
    const Bytes data = counting(65535);
    drive.disks.saveMemoryImage("A:VNK-CHRU.DAE", data, 0);

    const Bytes file = readFile(drive.a / "VNK-CHRU.DAE");
    ASSERT_EQ(file.size(), 65542u);
    EXPECT_EQ(file[0], 0xFD);
    EXPECT_EQ(file[3] | file[4] << 8, 0);
    EXPECT_EQ(file[5] | file[6] << 8, 0xFFFF);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), file.begin() + 7));

    Bytes block(65536, 0);
    EXPECT_EQ(drive.disks.loadMemoryImage("A:VNK-CHRU.DAE", block), 65535u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), block.begin()));
    EXPECT_EQ(block[65535], 0);
}

TEST(MemoryImage, HeaderCarriesTheOffsetWordAndAZeroSegment) {
    // The offset 0xA5C6 is stored as C6, A5 after the zero segment. Empty data gives a bare
    // header, and 65536 bytes are refused because their count does not fit the length word.
    const Bytes file = encodeMemoryImage(counting(3), 0xA5C6);
    EXPECT_EQ(file, (Bytes{0xFD, 0, 0, 0xC6, 0xA5, 3, 0, 3, 10, 17}));
    EXPECT_EQ(encodeMemoryImage({}, 0).size(), 7u);
    EXPECT_EQ(errorOf([] { encodeMemoryImage(Bytes(65536), 0); }), err::illegalFunctionCall);
}

TEST(MemoryImage, FileShorterThanItsHeaderStatesCopiesWhatItHoldsThenFails) {
    DriveA drive;
    // States 19840 bytes, but only 100 follow. Those 100 are copied before the error is raised,
    // and the rest of the block keeps its filler.
    Bytes file = header(19840);
    const Bytes data = counting(100);
    file.insert(file.end(), data.begin(), data.end());
    writeFile(drive.a / "VNK-ART.ABC", file);

    Bytes block(21222, 0xEE);
    EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage("A:VNK-ART.ABC", block); }),
              err::badFileMode);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), block.begin()));
    EXPECT_TRUE(std::all_of(block.begin() + 100, block.end(), [](auto b) { return b == 0xEE; }));
}

TEST(MemoryImage, BrokenHeadersCopyNothing) {
    struct Case {
        const char* what;
        Bytes file;
    };
    // Length and data agree here, so the mark is the only reason to refuse the file.
    Bytes wrongMark = header(2, 0xFE);
    wrongMark.insert(wrongMark.end(), {1, 2});
    const Case cases[] = {
        {"empty file", {}},
        {"six header bytes", Bytes{0xFD, 0, 0, 0, 0, 1}},
        {"wrong mark", wrongMark},
    };
    for (const Case& c : cases) {
        DriveA drive;
        writeFile(drive.a / "X.BIN", c.file);
        Bytes block(16, 0xEE);
        EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage("A:X.BIN", block); }), err::badFileMode)
            << c.what;
        EXPECT_EQ(block, Bytes(16, 0xEE)) << c.what;
    }
}

TEST(MemoryImage, DataLongerThanTheDestinationIsCutToIt) {
    Bytes file = header(50);
    const Bytes data = counting(50);
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), {9, 9, 9}); // bytes after the data are not part of it

    // The destination is the middle 20 of 40 bytes, with ten guard bytes on either side. The
    // header states 50, so the smaller size, 20, decides how much is copied.
    Bytes memory(40, 0xEE);
    const std::span<std::uint8_t> destination(memory.data() + 10, 20);
    EXPECT_EQ(decodeMemoryImage(file, destination), 20u);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 20, memory.begin() + 10));
    EXPECT_TRUE(std::all_of(memory.begin(), memory.begin() + 10, [](auto b) { return b == 0xEE; }));
    EXPECT_TRUE(std::all_of(memory.begin() + 30, memory.end(), [](auto b) { return b == 0xEE; }));
}

TEST(MemoryImage, MissingFileFailsWith53AndTouchesNothing) {
    DriveA drive;
    Bytes block(8, 0xEE);
    EXPECT_EQ(errorOf([&] { drive.disks.loadMemoryImage("A:VNK-ART.NO", block); }),
              err::fileNotFound);
    EXPECT_EQ(block, Bytes(8, 0xEE));
}

TEST(MemoryImage, SavingReplacesTheOldFileWhole) {
    DriveA drive;
    drive.disks.saveMemoryImage("A:VNK-ART.X", counting(19840), 21222);
    drive.disks.saveMemoryImage("A:VNK-ART.X", counting(5), 0);
    // Seven header bytes and five of data; a tail left from the first save would make the file
    // longer.
    EXPECT_EQ(readFile(drive.a / "VNK-ART.X").size(), 12u);
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"VNK-ART.X"});
}

} // namespace
} // namespace varnok::test
