// Hostile disks: a read-only or full drive, a drive that goes away, and special files where a
// drawing or the set file is expected. Each shows its message and what it concerns, never waits,
// and leaves every file on the drive as it was.

#include <sys/stat.h>

#include "editor/edit_loop.hpp"
#include "fault_fixture.hpp"
#include "services/memory_image.hpp"

namespace varnok::test {
namespace {

// Builds the two-character key a function key sends: a zero, then 59 for F1 and one more for each
// key after it, so F9 gives 59 + 9 - 1 = 67. The braces list the characters one by one, which
// keeps the leading zero; a plain C string would end at it.
std::string fKey(int n) {
    return std::string{'\0', static_cast<char>(59 + n - 1)};
}

void pressAll(FakeKeyboard& keys, const std::vector<std::string>& presses) {
    for (const std::string& key : presses) {
        keys.press(key);
    }
}

// A drawing file of the usual size, every cell 77.
std::string drawingFile() {
    std::vector<std::uint8_t> data(19840, 0);
    // The step of 2 sets only the low byte of each two-byte cell and leaves the high byte 0, so
    // the 19840 bytes make 9920 cells.
    for (std::size_t i = 0; i < data.size(); i += 2) {
        data[i] = 77;
    }
    const std::vector<std::uint8_t> file = encodeMemoryImage(data, 0);
    return std::string(file.begin(), file.end());
}

struct Fault {
    const char* what;
    std::vector<std::string> keys; // from the edit loop
    // Compared whole with 21 columns of the screen, so the padding spaces count: "disk full" needs
    // 5 before it and 7 after.
    std::string message;
    // Each part must occur somewhere in the last notice, in no set order.
    std::vector<std::string> detail;
};

const std::vector<std::string> saveABC = {fKey(9), "a", "b", "c", enterKey};
const std::vector<std::string> loadABC = {fKey(3), "a", "b", "c", enterKey};
const std::vector<std::string> loadSet = {fKey(2), "L", enterKey};

// Sets drive A up with a drawing ABC and a set file, runs the keys, and checks the message, its
// detail and that no file changed.
void expectFault(const Fault& fault, const std::function<void(FaultSession&)>& prepare) {
    SCOPED_TRACE(fault.what);
    FaultSession session;
    std::ofstream(session.a / "VNK-ART.ABC", std::ios::binary) << drawingFile();
    std::ofstream(session.a / "VNK-ART4.FLS", std::ios::binary)
        << "\"ABC\",\"ABC\",\"X\",\"Y\"\r\n";
    FakeKeyboard keys;
    pressAll(keys, fault.keys);
    session.start(keys);
    // Runs after start, because a prepare step may need session.ctx, which start creates, and
    // before the snapshot, because it may itself change the drive.
    prepare(session);
    // Taken from the root and not from drive A, which a prepare step may have removed: listing a
    // missing directory would throw.
    const auto before = filesOf(session.root.path());
    session.run(editLoop);
    session.expectMessage(fault.message, fault.detail);
    EXPECT_EQ(filesOf(session.root.path()), before);
    EXPECT_TRUE(keys.empty()) << "the program stopped reading keys";
}

TEST(DiskFault, WritesRefusedByTheDriveKeepEveryFile) {
    const auto refuse = [](int osError) {
        // The error number is captured by value, since both lambdas are used after refuse has
        // returned. Only the write step fails; the other steps get 0.
        return [osError](FaultSession& session) {
            session.ctx->disks.setFaultSeam(
                [osError](WriteStep step) { return step == WriteStep::write ? osError : 0; });
        };
    };
    expectFault({"read-only drive",
                 saveABC,
                 "    unknown error    ",
                 {"VNK-ART.ABC on drive A (", "read-only file system (70)"}},
                refuse(EROFS));
    expectFault({"full drive", saveABC, "     disk full       ", {"VNK-ART.ABC", "(61)"}},
                refuse(ENOSPC));
    expectFault({"full drive, set file",
                 {fKey(2), "E", enterKey, "A", ",", "B", ",", "C", ",", "D", enterKey},
                 "     disk full       ",
                 {"VNK-ART4.FLS on drive A", "no space left on device (61)"}},
                refuse(ENOSPC));
}

TEST(DiskFault, ADriveThatWentAwayIsNotReady) {
    // With the drive gone before the snapshot, the comparison also shows that a save did not
    // create its directory again.
    const auto removeDrive = [](FaultSession& session) { std::filesystem::remove_all(session.a); };
    expectFault({"save", saveABC, "   disk not ready    ", {"VNK-ART.ABC on drive A", "(71)"}},
                removeDrive);
    expectFault({"load", loadABC, "   disk not ready    ", {"disk not ready (71)"}}, removeDrive);
}

TEST(DiskFault, SpecialFilesAreRefusedWithoutWaiting) {
    const auto fifoAs = [](const char* name) {
        return [name](FaultSession& session) {
            // The ordinary file must go first, as mkfifo fails on a name that exists. Opening a
            // pipe for reading normally waits for a writer, so a load that did so would hang here.
            std::filesystem::remove(session.a / name);
            ASSERT_EQ(::mkfifo((session.a / name).c_str(), 0600), 0);
        };
    };
    const auto zeroAs = [](const char* name) {
        return [name](FaultSession& session) {
            std::filesystem::remove(session.a / name);
            // This file never ends and is reached through a link, so the kind of the target is
            // what counts. The snapshot records only the link's text and so does not read it.
            std::filesystem::create_symlink("/dev/zero", session.a / name);
        };
    };
    const Fault drawing{"drawing",
                        loadABC,
                        "    unknown error    ",
                        {"VNK-ART.ABC on drive A", "not a regular file (54)"}};
    const Fault set{"set file",
                    loadSet,
                    "    unknown error    ",
                    {"VNK-ART4.FLS on drive A", "not a regular file (62)"}};
    expectFault(drawing, fifoAs("VNK-ART.ABC"));
    expectFault(drawing, zeroAs("VNK-ART.ABC"));
    expectFault(set, fifoAs("VNK-ART4.FLS"));
    expectFault(set, zeroAs("VNK-ART4.FLS"));
}

// A directory of the name is a file of the wrong kind, as docs/FILES.md gives it, not a missing
// file.
TEST(DiskFault, ADirectoryWhereAFileIsExpectedIsNamedSo) {
    const auto directoryAs = [](const char* name) {
        return [name](FaultSession& session) {
            // Removing a name that does not exist is no error, which the printer code file relies
            // on: expectFault writes none.
            std::filesystem::remove(session.a / name);
            std::filesystem::create_directory(session.a / name);
        };
    };
    expectFault({"drawing",
                 loadABC,
                 "    unknown error    ",
                 {"VNK-ART.ABC on drive A", "a directory, not a file (54)"}},
                directoryAs("VNK-ART.ABC"));
    expectFault({"set file",
                 loadSet,
                 "    unknown error    ",
                 {"VNK-ART4.FLS on drive A", "a directory, not a file (62)"}},
                directoryAs("VNK-ART4.FLS"));
    expectFault({"printer code file",
                 {fKey(8), "f", enterKey},
                 "    unknown error    ",
                 {"VNK-PRN.CDE on drive A", "a directory, not a file (62)"}},
                directoryAs("VNK-PRN.CDE"));
}

TEST(DiskFault, ASetFileTooLongIsRefusedUnread) {
    expectFault({"long set file",
                 loadSet,
                 "    unknown error    ",
                 {"VNK-ART4.FLS on drive A", "longer than 4096 bytes (62)"}},
                [](FaultSession& session) {
                    // Replaces the short set file. Its first line is a valid set of 21 bytes, so
                    // the refusal comes from the 1048576 spaces after it, far over the limit of
                    // 4096.
                    std::ofstream(session.a / "VNK-ART4.FLS", std::ios::binary)
                        << "\"ABC\",\"ABC\",\"X\",\"Y\"\r\n"
                        << std::string(1 << 20, ' ');
                });
}

} // namespace
} // namespace varnok::test
