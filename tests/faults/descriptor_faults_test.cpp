// What a printer command inherits: the job on its standard input, the program's standard output
// and error, and no other descriptor, whatever the program or a library has open; and every
// descriptor the program opens itself is close-on-exec.

#include <chrono>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fault_fixture.hpp"
#include "print/print_finish.hpp"
#include "support/pipe_writer.hpp"
#include "support/program_run.hpp"
#include "support/shell.hpp"

namespace varnok::test {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string linkOf(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::read_symlink(path, ignored).string();
}

// Waits, within a generous bound, until the file ends with the line "end".
bool waitForEnd(const std::filesystem::path& file, const std::function<void()>& meanwhile) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!readText(file).ends_with("end\n")) {
        if (std::chrono::steady_clock::now() > bound) {
            return false;
        }
        meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A printer command that writes to report the targets of its own descriptors 0, 1 and 2 (as
// the shell had them before any redirection), a line "open N" for every other descriptor it
// holds up to the highest, then what thenAlso adds, then "end". Only builtins look for open
// descriptors, so the shell opens nothing while it looks.
std::string inheritanceReport(const std::filesystem::path& report, int highest,
                              const std::string& thenAlso = {}) {
    const std::string to = quoted(report.string());
    return "v=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$v\" >" + to +
           "; exec >>" + to + "; n=3; while [ $n -le " + std::to_string(highest) +
           " ]; do [ ! -e /proc/$$/fd/$n ] || echo \"open $n\"; n=$((n + 1)); done; " + thenAlso +
           "echo end";
}

int highestOpenDescriptor() {
    int highest = 2;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

TEST(PrinterDescriptors, ACommandHoldsItsJobAndTheProgramsOutputAndNothingElse) {
    FaultSession session;
    const int leaked = ::open("/dev/null", O_RDONLY); // as a library might, without close-on-exec
    ASSERT_GE(leaked, 3);
    const auto report = session.root.path() / "report";
    FakeKeyboard keyboard;
    session.start(keyboard,
                  "|cat >/dev/null; " + inheritanceReport(report, highestOpenDescriptor() + 16));
    PrinterChannel& printer = session.ctx->printer;
    printer.openPrinter();
    printer.printerWrite(std::vector<std::uint8_t>(100, 7), true);
    printer.closePrinter();
    EXPECT_TRUE(waitForEnd(report, [&] { reportPrinterJobs(*session.ctx); }));
    ::close(leaked);
    const std::vector<std::string> lines = linesOf(readText(report));
    ASSERT_EQ(lines.size(), 4u) << readText(report);
    EXPECT_TRUE(lines[0].starts_with("pipe:")) << lines[0];
    EXPECT_EQ(lines[1], linkOf("/proc/self/fd/1"));
    EXPECT_EQ(lines[2], linkOf("/proc/self/fd/2"));
    EXPECT_EQ(lines[3], "end");
}

// A headless run whose keys come from a named pipe that it opened: the print command looks at
// its own descriptors and at the flags of every descriptor of the program (its parent), which
// stays alive, waiting for keys, until the command has said "end".
TEST(PrinterDescriptors, EveryDescriptorTheProgramOpensIsCloseOnExec) {
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto drive = data / "varnok" / "A";
    std::filesystem::create_directories(drive);
    std::ofstream(drive / "VNK-PRN.CDE") << "51,24,51,13,76,192,3\r\n";
    const auto keys = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(keys.c_str(), 0600), 0);
    const auto report = dir.path() / "report";
    const std::string parentFlags =
        "cd /proc/$PPID/fdinfo && for n in *; do [ \"$n\" -le 2 ] || echo \"parent $n $(sed -n "
        "'s/^flags:[[:space:]]*//p' \"$n\")\"; done; ";
    const std::string command =
        "|" + inheritanceReport(report, 64, parentFlags) + "; cat >/dev/null";
    std::thread writer = writeToPipe(keys, [&](int fd) {
        writeAll(fd, "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter F8 \"f\" Enter\n");
        waitForEnd(report, [] {});
    });
    const pid_t child = startProgram(
        {"--headless", "--keys", keys.string(), "--printer", command},
        {"XDG_DATA_HOME=" + data.string(), "XDG_STATE_HOME=" + (dir.path() / "state").string()},
        dir.path() / "err.txt");
    ASSERT_GT(child, 0);
    writer.join();
    EXPECT_EQ(exitCodeOf(child), 0) << readText(dir.path() / "err.txt");

    const std::vector<std::string> lines = linesOf(readText(report));
    ASSERT_GE(lines.size(), 4u) << readText(report);
    EXPECT_TRUE(lines[0].starts_with("pipe:")) << lines[0];
    EXPECT_EQ(lines[1], "/dev/null");
    EXPECT_EQ(lines[2], (dir.path() / "err.txt").string());
    EXPECT_EQ(lines.back(), "end");
    int parentDescriptors = 0;
    for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
        std::istringstream line(lines[i]);
        std::string word, number, flags;
        line >> word >> number >> flags;
        ASSERT_EQ(word, "parent") << "the command holds: " << lines[i];
        if (flags.empty()) {
            continue; // closed while the command looked (a file being written, say)
        }
        EXPECT_NE(std::stoul(flags, nullptr, 8) & O_CLOEXEC, 0u)
            << "descriptor " << number << " of the program, flags " << flags;
        ++parentDescriptors;
    }
    EXPECT_GE(parentDescriptors, 2) << "the key script and the printer pipe at least";
}

} // namespace
} // namespace varnok::test
