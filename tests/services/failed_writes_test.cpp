/*
 * Makes stores fail at each step and checks that the old file stays byte for byte, that no
 * temporary is left beside it, and that the cause comes back as the right error number. storeOnce
 * runs one whole store, as a memory image or as a record file, and errorOf turns a thrown failure
 * into its number, 0 when nothing is thrown. Some failures are injected through the fault seam of
 * Disks; others are real: a write-protected file, a directory that is gone, and a small tmpfs that
 * is full or read-only.
 */
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"

namespace varnok::test {
namespace {

// A complete memory image: the mark 0xFD, a zero segment and offset, the length 3 with its low
// byte first, then three data bytes. The read-only disk test also loads it, so the length must
// agree with the data.
const Bytes oldImage{0xFD, 0, 0, 0, 0, 3, 0, 'o', 'l', 'd'};
const std::string oldRecord = "1,2,3,4,5,6,7\r\n";

// The three ways the program stores files: a memory image, and a text record file that fails
// either while it is written or when it is closed.
enum class Store { image, record };

// Both stores are made larger than the 64 KiB of SmallDisk. The image has 65535 data bytes, and
// 2000 records of eight values at six characters for each -32768 give at least 96000 bytes.
int storeOnce(Disks& disks, Store store) {
    return errorOf([&] {
        if (store == Store::image) {
            disks.saveMemoryImage("A:OLD.BIN", Bytes(65535, 0x55), 0);
            return;
        }
        try {
            disks.openTextFile("A:OLD.BIN", FileMode::write);
            for (int i = 0; i < 2000; ++i) {
                disks.writeRecord(std::vector<Value>(8, Value::ofInteger(-32768)));
            }
            // Closing belongs inside the try: a fault in the sync or replace step may show only
            // here, and it needs the same cleanup as a failed record.
            disks.closeFile(1);
        } catch (const Failure&) {
            disks.closeAllFiles(); // as a handler does: the new version is dropped
            throw;
        }
    });
}

TEST(FailedWrites, EveryFailingStepKeepsTheOldFileByteForByte) {
    struct Case {
        WriteStep step;
        int osError;
        int expected;
    };
    // Several system errors share one program error: a used-up quota counts as a full disk, and a
    // read-only file system counts as denied permission. ENOENT while creating means that the
    // drive's directory is missing.
    const Case cases[] = {
        {WriteStep::create, ENOSPC, err::diskFull},
        {WriteStep::create, EACCES, err::permissionDenied},
        {WriteStep::create, EROFS, err::permissionDenied},
        {WriteStep::create, ENOENT, err::diskNotReady},
        {WriteStep::write, ENOSPC, err::diskFull},
        {WriteStep::write, EDQUOT, err::diskFull},
        {WriteStep::write, EIO, err::deviceIoError},
        {WriteStep::sync, EIO, err::deviceIoError},
        {WriteStep::sync, ENOSPC, err::diskFull},
        {WriteStep::replace, EPERM, err::permissionDenied},
        {WriteStep::replace, ETXTBSY, err::permissionDenied},
    };
    for (Store store : {Store::image, Store::record}) {
        for (const Case& c : cases) {
            DriveA drive;
            writeFile(drive.a / "OLD.BIN", oldImage);
            // The seam is asked before a step: an errno value makes that step fail, 0 lets it go
            // ahead. Only the step of the current case fails, so the steps before it really run
            // and leave something to clean up.
            drive.disks.setFaultSeam(
                [&](WriteStep step) { return step == c.step ? c.osError : 0; });
            EXPECT_EQ(storeOnce(drive.disks, store), c.expected)
                << static_cast<int>(store) << " " << static_cast<int>(c.step) << " " << c.osError;
            EXPECT_EQ(readFile(drive.a / "OLD.BIN"), oldImage);
            EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"OLD.BIN"}); // no temporary left
        }
    }
}

TEST(FailedWrites, AFailedRecordBreaksTheFileUntilItIsClosed) {
    DriveA drive;
    writeFile(drive.a / "OLD.BIN", oldRecord);
    // Counts down only on write steps, because && stops at the first false operand. The first
    // write fails (1 > 0), later ones do not (0 > 0), so the second diskFull below has to come
    // from the state the file keeps, not from the seam.
    int failures = 1;
    drive.disks.setFaultSeam(
        [&](WriteStep step) { return step == WriteStep::write && failures-- > 0 ? ENOSPC : 0; });
    drive.disks.openTextFile("A:OLD.BIN", FileMode::write);
    EXPECT_EQ(errorOf([&] { drive.disks.writeRecord(std::vector{Value::ofInteger(1)}); }),
              err::diskFull);
    // The disk has room again, but a file with a record missing must not replace the old one.
    EXPECT_EQ(errorOf([&] { drive.disks.writeRecord(std::vector{Value::ofInteger(2)}); }),
              err::diskFull);
    // Runs outside errorOf, so an exception here would fail the test: closing a broken file drops
    // the new version quietly.
    drive.disks.closeFile(1);
    EXPECT_EQ(readFile(drive.a / "OLD.BIN"), Bytes(oldRecord.begin(), oldRecord.end()));
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"OLD.BIN"});
}

TEST(FailedWrites, AWriteProtectedFileIsNotReplaced) {
    DriveA drive;
    writeFile(drive.a / "OLD.BIN", oldImage);
    // Renaming over a file needs write permission on the directory, not on the file, so the system
    // alone would let the swap through. The refusal has to come from the mode of the old file.
    std::filesystem::permissions(drive.a / "OLD.BIN", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read);
    for (Store store : {Store::image, Store::record}) {
        EXPECT_EQ(storeOnce(drive.disks, store), err::permissionDenied);
        EXPECT_EQ(readFile(drive.a / "OLD.BIN"), oldImage);
    }
    EXPECT_EQ(treeOf(drive.a), std::set<std::string>{"OLD.BIN"});
}

TEST(FailedWrites, ReplacedFilesKeepTheirPermissions) {
    DriveA drive;
    writeFile(drive.a / "OLD.BIN", oldImage);
    // Mode 0604 is one that a new file hardly gets by default (0644 and 0600 are usual), so a
    // match shows that the mode was carried over from the old file.
    const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                       std::filesystem::perms::others_read;
    std::filesystem::permissions(drive.a / "OLD.BIN", perms);
    EXPECT_EQ(storeOnce(drive.disks, Store::image), 0);
    EXPECT_EQ(std::filesystem::status(drive.a / "OLD.BIN").permissions(), perms);
}

TEST(FailedWrites, ADriveWhoseDirectoryWentAwayIsNotReady) {
    DriveA drive;
    std::filesystem::remove_all(drive.a);
    EXPECT_EQ(storeOnce(drive.disks, Store::image), err::diskNotReady);
    EXPECT_EQ(storeOnce(drive.disks, Store::record), err::diskNotReady);
}

// A real small file system, where the machine allows mounting one (as root in CI).
class SmallDisk : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, but TearDown is still called, hence the
    // mounted_ flag.
    void SetUp() override {
        a_ = root_.path() / "A";
        std::filesystem::create_directories(a_);
        if (::mount("tmpfs", a_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    // The mount must go before root_ is destroyed, since a directory that is still a mount point
    // cannot be removed. MNT_DETACH works even while a file on it is open.
    void TearDown() override {
        if (mounted_) {
            ::umount2(a_.c_str(), MNT_DETACH);
        }
    }
    void makeReadOnly() {
        ASSERT_EQ(::mount("tmpfs", a_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
            << std::strerror(errno);
    }
    DriveMap drives() const {
        DriveMap map;
        map.directories[0] = a_;
        return map;
    }

    TempDir root_;
    std::filesystem::path a_;
    bool mounted_ = false;
};

TEST_F(SmallDisk, AFullDiskFailsWith61AndKeepsTheOldFile) {
    // With 40000 of 65536 bytes taken, at most 25536 are free. Neither store fits beside the old
    // file, and the old file may not be given up to make room.
    const Bytes old(40000, 0x11);
    writeFile(a_ / "OLD.BIN", old);
    Disks disks(drives());
    for (Store store : {Store::image, Store::record}) {
        EXPECT_EQ(storeOnce(disks, store), err::diskFull);
        EXPECT_EQ(readFile(a_ / "OLD.BIN"), old);
        EXPECT_EQ(treeOf(a_), std::set<std::string>{"OLD.BIN"});
    }
}

TEST_F(SmallDisk, AReadOnlyDiskFailsWith70AndKeepsTheOldFile) {
    writeFile(a_ / "OLD.BIN", oldImage);
    // The old file has to be written before this, as nothing can be created afterwards.
    makeReadOnly();
    Disks disks(drives());
    for (Store store : {Store::image, Store::record}) {
        EXPECT_EQ(storeOnce(disks, store), err::permissionDenied);
        EXPECT_EQ(readFile(a_ / "OLD.BIN"), oldImage);
    }
    Bytes block(3, 0);
    EXPECT_EQ(disks.loadMemoryImage("A:OLD.BIN", block), 3u); // reading still works
}

} // namespace
} // namespace varnok::test
