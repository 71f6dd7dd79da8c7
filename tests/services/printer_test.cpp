/*
 * Runs printer jobs against real targets, namely files, shell commands and a device that is always
 * full, and compares the bytes that arrive. A job is an open, some writes and a close, and each of
 * the three can raise a failure, which the tests catch as an error number. File trouble shows at
 * the open or the write, while a command's exit status shows only at the close. The last test also
 * checks the thread's signal mask, which the channel changes while a job runs.
 */
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "services/disk_fixture.hpp"
#include "services/printer.hpp"

namespace varnok::test {
namespace {

// The range includes 0, 10, 13 and 26, which text handling could change or take for an end.
Bytes allBytes() {
    Bytes bytes(256);
    for (int i = 0; i < 256; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

// One job: every byte value, then 26 and 0 once more with a line end.
void printJob(PrinterChannel& printer) {
    printer.openPrinter();
    printer.printerWrite(allBytes(), false);
    printer.printerWrite(Bytes{26, 0}, true);
    printer.closePrinter();
}

// The flag of the second write adds the 13 and 10, while the first write adds nothing, so a job is
// 256 + 4 = 260 bytes.
Bytes expectedJob() {
    Bytes bytes = allBytes();
    bytes.insert(bytes.end(), {26, 0, 13, 10});
    return bytes;
}

TEST(Printer, EveryByteReachesAFileTargetUnchangedAndJobsAppend) {
    TempDir dir;
    const auto out = dir.path() / "paper";
    // Text already in the file shows that an open appends and does not truncate: 7 bytes, then two
    // jobs of 260.
    writeFile(out, std::string("earlier"));
    PrinterChannel printer(PrinterTarget{out.string()});
    printJob(printer);
    printJob(printer);
    Bytes expected{'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    for (int job = 0; job < 2; ++job) {
        const Bytes one = expectedJob();
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(readFile(out), expected);
    EXPECT_FALSE(printer.isOpen());
}

TEST(Printer, BytesAreHandedOverWhenTheWriteEnds) {
    TempDir dir;
    const auto out = dir.path() / "paper";
    PrinterChannel printer(PrinterTarget{out.string()});
    printer.openPrinter();
    EXPECT_TRUE(printer.isOpen());
    printer.printerWrite(Bytes{27, 64}, true);
    // The file is read before the close, so bytes still held in a buffer would fail here.
    EXPECT_EQ(readFile(out), (Bytes{27, 64, 13, 10}));
    printer.closePrinter();
}

TEST(Printer, EveryBytePassesThroughACommandUnchanged) {
    TempDir dir;
    const auto out = dir.path() / "piped";
    // The leading bar makes the rest a shell command, and the quotes keep the path one word. The
    // output is read straight after the close, so the command must have finished by then.
    PrinterChannel printer(PrinterTarget{"|cat > '" + out.string() + "'"});
    printJob(printer);
    EXPECT_EQ(readFile(out), expectedJob());
}

TEST(Printer, ACommandThatFailsIsADeviceFault) {
    // The command reads all its input before it exits with 3, so the writes succeed and only the
    // close can report the failure.
    PrinterChannel printer(PrinterTarget{"|cat > /dev/null; exit 3"});
    printer.openPrinter();
    printer.printerWrite(Bytes{1, 2, 3}, false);
    EXPECT_EQ(errorOf([&] { printer.closePrinter(); }), err::deviceFault);
    EXPECT_FALSE(printer.isOpen());

    PrinterChannel missing(PrinterTarget{"|no-such-command-anywhere 2>/dev/null"});
    // The open succeeds even though the command does not exist. The failure comes with the shell's
    // exit status at the close.
    missing.openPrinter();
    EXPECT_EQ(errorOf([&] { missing.closePrinter(); }), err::deviceFault);
}

TEST(Printer, ACommandThatStopsReadingIsADeviceFaultAndTheProgramGoesOn) {
    PrinterChannel printer(PrinterTarget{"|head -c 1 > /dev/null"});
    printer.openPrinter();
    const Bytes line(960, 0xAA);
    int error = 0;
    // The first writes may still succeed, since a pipe can take bytes before the reader has gone.
    // The loop therefore goes on until a failure shows, for at most 2000 lines of 962 bytes. The
    // wait is inside the same call, so a failure raised there counts too.
    for (int i = 0; i < 2000 && error == 0; ++i) {
        error = errorOf([&] {
            printer.printerWrite(line, true);
            while (printer.backlogged()) { // as a producer paced by its printer does
                printer.waitForPrinter(std::chrono::milliseconds(10));
            }
        });
    }
    EXPECT_EQ(error, err::deviceFault);
    // The finish sends its reset again and fails again; closing after the reported fault is quiet.
    EXPECT_EQ(errorOf([&] { printer.printerWrite(Bytes{27, 64}, true); }), err::deviceFault);
    EXPECT_EQ(errorOf([&] { printer.closePrinter(); }), 0);
    // A SIGPIPE raised while blocked stays pending and would end the process by default once it is
    // unblocked, so the channel has to consume it.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no pipe signal is left waiting";
}

TEST(Printer, FailuresOfTheChannel) {
    TempDir dir;
    PrinterChannel nowhere(PrinterTarget{(dir.path() / "no" / "dir").string()});
    EXPECT_EQ(errorOf([&] { nowhere.openPrinter(); }), err::deviceTimeout);
    EXPECT_FALSE(nowhere.isOpen());

    PrinterChannel none(PrinterTarget{""});
    EXPECT_EQ(errorOf([&] { none.openPrinter(); }), err::deviceTimeout);
    // After a refused open, a write is a bad file number, but a close is quiet.
    EXPECT_EQ(errorOf([&] { none.printerWrite(Bytes{1}, false); }), err::badFileNumber);
    EXPECT_EQ(errorOf([&] { none.closePrinter(); }), 0);

    // This device opens normally and fails each write for lack of space, which the channel reports
    // as being out of paper.
    PrinterChannel full(PrinterTarget{"/dev/full"});
    full.openPrinter();
    EXPECT_EQ(errorOf([&] { full.printerWrite(Bytes{1}, false); }), err::outOfPaper);
    full.closePrinter();
}

TEST(Printer, TheDefaultTargetIsLpt1InDriveA) {
    TempDir dir;
    EXPECT_EQ(printerTargetOrDefault(PrinterTarget{}, dir.path()).destination,
              (dir.path() / "LPT1.BIN").string());
    // A named target is kept even when a drive directory is given.
    EXPECT_EQ(printerTargetOrDefault(PrinterTarget{"|lp -o raw"}, dir.path()).destination,
              "|lp -o raw");
    EXPECT_EQ(printerTargetOrDefault(PrinterTarget{}, std::nullopt).destination, "");

    PrinterChannel printer(printerTargetOrDefault(PrinterTarget{}, dir.path()));
    printer.openPrinter();
    printer.printerWrite(Bytes{0}, false);
    printer.closePrinter();
    EXPECT_EQ(readFile(dir.path() / "LPT1.BIN"), Bytes{0});
}

TEST(Printer, TheDefaultFileIsNeverWrittenThroughALinkButANamedTargetMayBeOne) {
    TempDir dir;
    const auto outside = dir.path() / "outside";
    writeFile(outside, std::string("keep"));
    std::filesystem::create_directory(dir.path() / "A");
    std::filesystem::create_symlink(outside, dir.path() / "A" / "LPT1.BIN");
    PrinterChannel drivePrinter(printerTargetOrDefault(PrinterTarget{}, dir.path() / "A"));
    EXPECT_EQ(errorOf([&] { drivePrinter.openPrinter(); }), err::deviceTimeout);
    EXPECT_EQ(readFile(outside), Bytes({'k', 'e', 'e', 'p'}));

    // The path is the same as above but given by name, and now the link is followed. The channel's
    // choice therefore cannot rest on the path alone.
    PrinterChannel named(PrinterTarget{(dir.path() / "A" / "LPT1.BIN").string()});
    named.openPrinter();
    named.printerWrite(Bytes{'!'}, false);
    named.closePrinter();
    EXPECT_EQ(readFile(outside), Bytes({'k', 'e', 'e', 'p', '!'}));
}

TEST(Printer, APipeSignalIsHeldBackOnlyWhileJobsRun) {
    const auto pipeSignalBlocked = [] {
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        return sigismember(&mask, SIGPIPE) == 1;
    };
    // If the signal were already blocked, the checks below would prove nothing. The null set in
    // the helper reads the calling thread's mask without changing it.
    ASSERT_FALSE(pipeSignalBlocked());
    PrinterChannel printer(PrinterTarget{"|cat >/dev/null"});
    printer.openPrinter();
    EXPECT_TRUE(pipeSignalBlocked());
    printer.printerWrite(Bytes(100, 1), true);
    printer.closePrinter();
    // The signal stays held back while jobs run, so the mask is checked only once no job is left.
    EXPECT_EQ(printer.backgroundJobCount(), 0u);
    EXPECT_FALSE(pipeSignalBlocked());
}

} // namespace
} // namespace varnok::test
