/*
 * Checks how records of integers and texts are written to and read from text files. Syntax,
 * overflow and end-of-input cases run a RecordReader straight over bytes in memory through
 * readAll, while the other tests go through the disks of a drive and compare the bytes left in its
 * directory. The integers and texts helpers build both the records to write and the values a read
 * must give. Failures are compared as error codes taken by errorOf, where 0 stands for a call that
 * did not fail. The disk calls after an open name no file, so they act on the one opened last.
 */
#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"
#include "services/text_records.hpp"

namespace varnok::test {
namespace {

constexpr ValueKind integer = ValueKind::integer;
constexpr ValueKind text = ValueKind::text;

// One reader serves all the kinds, so each read goes on where the one before stopped, across
// commas and line ends. If a read fails, the error leaves this function and the values already
// read are lost, which is what the overflow and end-of-input tests catch.
std::vector<Value> readAll(const std::string& file, std::vector<ValueKind> kinds) {
    const Bytes bytes(file.begin(), file.end());
    RecordReader reader(bytes);
    std::vector<Value> values;
    for (ValueKind kind : kinds) {
        values.push_back(reader.read(kind));
    }
    return values;
}

std::vector<Value> integers(std::initializer_list<int> list) {
    std::vector<Value> values;
    for (int n : list) {
        values.push_back(Value::ofInteger(static_cast<Int>(n)));
    }
    return values;
}

std::vector<Value> texts(std::initializer_list<const char*> list) {
    std::vector<Value> values;
    for (const char* t : list) {
        values.push_back(Value::ofText(t));
    }
    return values;
}

TEST(TextRecords, WrittenRecordsAreCommaSeparatedWithoutBlanks) {
    DriveA drive;
    drive.disks.openTextFile("A:VNK-PRN.CDE", FileMode::write);
    drive.disks.writeRecord(integers({27, -1, 0}));
    // The close has to come before the comparison, since what is written takes the file's name
    // only then.
    drive.disks.closeFile(1);
    EXPECT_EQ(readFile(drive.a / "VNK-PRN.CDE"),
              (Bytes{'2', '7', ',', '-', '1', ',', '0', 13, 10}));

    drive.disks.openTextFile("A:VNK-ART4.FLS", FileMode::write);
    drive.disks.writeRecord(texts({"A", "B", "C", "D"}));
    // An empty text is still written as a pair of quotes, so the record is not an empty line,
    // which a reader would skip.
    drive.disks.writeRecord(texts({""}));
    drive.disks.closeAllFiles();
    const Bytes set = readFile(drive.a / "VNK-ART4.FLS");
    EXPECT_EQ(std::string(set.begin(), set.end()), "\"A\",\"B\",\"C\",\"D\"\r\n\"\"\r\n");
}

TEST(TextRecords, ReadingPastTheEndFailsWith62AfterTheValuesThatExist) {
    DriveA drive;
    writeFile(drive.a / "VNK-PRN.CDE", std::string("1,2,3,4,5,6\r\n"));
    drive.disks.openTextFile("A:VNK-PRN.CDE", FileMode::read);
    for (int expected = 1; expected <= 6; ++expected) {
        EXPECT_EQ(drive.disks.readValue(integer), Value::ofInteger(static_cast<Int>(expected)));
    }
    EXPECT_EQ(errorOf([&] { drive.disks.readValue(integer); }), err::inputPastEnd);

    // Opening again starts over at the first value. Without it the six values would be used up and
    // readRecord would fail on its first value instead of its seventh.
    drive.disks.openTextFile("A:VNK-PRN.CDE", FileMode::read);
    const std::vector<ValueKind> seven(7, integer);
    EXPECT_EQ(errorOf([&] { drive.disks.readRecord(seven); }), err::inputPastEnd);
}

TEST(TextRecords, ReaderSyntax) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<ValueKind> kinds;
        std::vector<Value> expected;
    };
    // Each row reads exactly as many values as it lists kinds, and anything left in the file goes
    // unchecked. The row with bytes 0 and 255 gives its length, 5, because a string built from the
    // bare literal would stop at the zero byte.
    const Case cases[] = {
        {"written set file",
         "\"A\",\"B\",\"C\",\"D\"\r\n",
         {text, text, text, text},
         texts({"A", "B", "C", "D"})},
        {"set typed without quotes, blanks around",
         "  a b , c\t,d  \r\ne\r\n",
         {text, text, text, text},
         texts({"a b", "c", "d", "e"})},
        {"quotes keep commas and blanks", "\" x,y \",z\r\n", {text, text}, texts({" x,y ", "z"})},
        {"text after a closing quote is dropped",
         "\"ab\"cd,e\r\n",
         {text, text},
         texts({"ab", "e"})},
        {"an unclosed quote ends at the line end", "\"ab\r\ncd", {text, text}, texts({"ab", "cd"})},
        {"empty values between commas",
         "1,,3\r\n",
         {integer, integer, integer},
         integers({1, 0, 3})},
        {"a comma before the line end gives an empty value",
         "1,\r\n2",
         {integer, integer, integer},
         integers({1, 0, 2})},
        {"line feeds and bare returns end lines too",
         "1\n2\r3",
         {integer, integer, integer},
         integers({1, 2, 3})},
        {"empty lines between records are skipped",
         "1\r\n\r\n  \r\n2\r\n",
         {integer, integer},
         integers({1, 2})},
        {"values run across lines",
         "27,64\r\n10",
         {integer, integer, integer},
         integers({27, 64, 10})},
        {"halves round to even",
         "0.5,1.5,2.5,-2.5,3.5,-0.5",
         {integer, integer, integer, integer, integer, integer},
         integers({0, 2, 2, -2, 4, 0})},
        {"the range's ends",
         "32767,-32768,32767.4",
         {integer, integer, integer},
         integers({32767, -32768, 32767})},
        {"exponents and a plus sign",
         "1E2,+5,2.5D1,1e,.5e1",
         {integer, integer, integer, integer, integer},
         integers({100, 5, 25, 1, 5})},
        {"a value without a number is 0, a number is read up to what follows",
         "abc,12abc,-,\"7\"",
         {integer, integer, integer, integer},
         integers({0, 12, 0, 7})},
        {"bytes 0 and 255 are text like any other",
         std::string("a\0b,\xff", 5),
         {text, text},
         {Value::ofText(std::string("a\0b", 3)), Value::ofText("\xff")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readAll(c.file, c.kinds), c.expected) << c.what;
    }
}

TEST(TextRecords, NumbersOutsideTheIntegerRangeOverflow) {
    // The range applies to the rounded number: 32767.5 rounds to the even 32768 and overflows,
    // while 32767.4 in the syntax cases gives 32767.
    for (const char* file : {"32767.5", "-32768.6", "1E5", "1E999", "99999999999999999999"}) {
        EXPECT_EQ(errorOf([&] { readAll(file, {integer}); }), err::overflow) << file;
    }
    // A number too small to represent reads as 0 and is no overflow.
    EXPECT_EQ(readAll("1E-999", {integer}), integers({0}));
}

TEST(TextRecords, NothingToReadFailsWith62) {
    for (const char* file : {"", "\r\n", "  \r\n \r\n", "1,"}) {
        const std::string bytes = file;
        // "1," needs two reads: the first gives 1, the second finds nothing after the comma. A
        // comma before a line end differs, as it gives an empty value. The comparison uses the
        // std::string, because comparing the char pointers would compare addresses.
        const std::vector<ValueKind> kinds(bytes == "1," ? 2 : 1, integer);
        EXPECT_EQ(errorOf([&] { readAll(bytes, kinds); }), err::inputPastEnd) << '"' << file << '"';
    }
}

TEST(TextRecords, FileNumberRules) {
    DriveA drive;
    EXPECT_EQ(errorOf([&] { drive.disks.writeRecord(integers({1})); }), err::badFileNumber);
    EXPECT_EQ(errorOf([&] { drive.disks.readValue(integer); }), err::badFileNumber);
    EXPECT_EQ(errorOf([&] { drive.disks.openTextFile("A:NONE.TXT", FileMode::read); }),
              err::fileNotFound);
    EXPECT_FALSE(drive.disks.isTextFileOpen());
    // Closing is no error when nothing is open, not even for a number that was never opened.
    EXPECT_EQ(errorOf([&] {
                  drive.disks.closeFile(1);
                  drive.disks.closeFile(2);
                  drive.disks.closeAllFiles();
              }),
              0);

    writeFile(drive.a / "IN.TXT", std::string("5\r\n"));
    drive.disks.openTextFile("A:IN.TXT", FileMode::read);
    EXPECT_TRUE(drive.disks.isTextFileOpen());
    // An open file used in the wrong direction gives badFileMode, and badFileNumber is kept for
    // when no file is open.
    EXPECT_EQ(errorOf([&] { drive.disks.writeRecord(integers({1})); }), err::badFileMode);
    drive.disks.openTextFile("A:OUT.TXT", FileMode::write); // closes the file open before
    EXPECT_EQ(errorOf([&] { drive.disks.readValue(integer); }), err::badFileMode);
    drive.disks.closeFile(1);
    EXPECT_FALSE(drive.disks.isTextFileOpen());
    // A file opened for writing and closed without a record still comes into being, with no bytes.
    EXPECT_EQ(readFile(drive.a / "OUT.TXT"), Bytes{});
}

TEST(TextRecords, AFileBeingWrittenReplacesTheOldOneOnlyWhenClosed) {
    DriveA drive;
    writeFile(drive.a / "VNK-PRN.CDE", std::string("1,2,3,4,5,6,7\r\n"));
    drive.disks.openTextFile("A:VNK-PRN.CDE", FileMode::write);
    drive.disks.writeRecord(integers({9}));
    // The old contents are still there after the write: seven digits, six commas and the two
    // line-end bytes make 15.
    EXPECT_EQ(readFile(drive.a / "VNK-PRN.CDE").size(), 15u);
    drive.disks.closeFile(1);
    EXPECT_EQ(readFile(drive.a / "VNK-PRN.CDE"), (Bytes{'9', 13, 10}));
    // No second file may remain beside the replaced one.
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"VNK-PRN.CDE"});
}

TEST(TextRecords, AnUnclosedFileIsDroppedWithTheDisks) {
    TempDir dir;
    writeFile(dir.path() / "OLD.TXT", std::string("old\r\n"));
    {
        // The disks live in an inner block so that they are destroyed without a close while the
        // directory still exists to be examined. Their destruction must neither store the pending
        // record nor leave an extra file.
        DriveMap map;
        map.directories[0] = dir.path();
        Disks disks(map);
        disks.openTextFile("A:OLD.TXT", FileMode::write);
        disks.writeRecord(integers({1}));
    }
    EXPECT_EQ(readFile(dir.path() / "OLD.TXT"), (Bytes{'o', 'l', 'd', 13, 10}));
    EXPECT_EQ(treeOf(dir.path()), std::set<std::string>{"OLD.TXT"});
}

} // namespace
} // namespace varnok::test
