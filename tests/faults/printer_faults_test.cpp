// Printers that fail, hang or fill up: the editor goes on, says what happened, and no file on the
// drive changes.

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/key_script.hpp"
#include "fault_fixture.hpp"
#include "print/print_drawing.hpp"
#include "print/print_finish.hpp"
#include "support/program_run.hpp"
#include "support/shell.hpp"

namespace varnok::test {
namespace {

constexpr std::string_view codes = "51,24,51,13,76,192,3\r\n";

// Answers the print questions, then presses Esc only after a few polls made while the printer
// had taken nothing: the proof that the keyboard is read while the printer hangs.
class EscWhenStuck : public Keyboard {
  public:
    explicit EscWhenStuck(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    const PrinterChannel* printer = nullptr;
    int stuckPolls = 0;
    bool escaped = false;

    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        if (next_ < answers_.size()) {
            return Key{answers_[next_++]};
        }
        if (kind != Poll::busy) {
            throw ProgramExit{0}; // back in the editor: the session is over
        }
        if (!escaped && printer->backlogged() && ++stuckPolls == 3) {
            escaped = true;
            return Key{escapeKey};
        }
        return {};
    }

  private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

TEST(PrinterFault, AHangingCommandNeverHoldsTheEditorAndEscEndsTheJobAtOnce) {
    const std::vector<std::vector<std::string>> dialogues = {
        {"f", enterKey}, {"c", enterKey, "8", enterKey, "n", enterKey}};
    for (const auto& answers : dialogues) {
        FaultSession fresh;
        std::ofstream(fresh.a / "VNK-PRN.CDE", std::ios::binary) << codes;
        const auto before = filesOf(fresh.a);
        EscWhenStuck keyboard(answers);
        fresh.start(keyboard, "|sleep 100");
        keyboard.printer = &fresh.ctx->printer;
        fresh.run(printDrawing);
        EXPECT_TRUE(keyboard.escaped) << "the printer never held back a byte";
        EXPECT_FALSE(fresh.messageScreen.has_value()) << "Esc is no failure";
        EXPECT_FALSE(fresh.ctx->printer.isOpen());
        EXPECT_EQ(fresh.ctx->printer.backgroundJobCount(), 1u) << "the command runs on";
        EXPECT_EQ(filesOf(fresh.a), before);
    }
}

// A job nobody watches (the script is used up, or waits for the printing to end) on a printer
// that takes nothing: after the patience, measured by a clock the test turns, the job fails as
// not ready and its command is stopped. A quarter of a second passes at every look.
TEST(PrinterFault, AnUnwatchedJobOnAPrinterThatTakesNothingTimesOut) {
    for (const char* script : {"f Enter", "f Enter wait", "c Enter 8 Enter n Enter wait"}) {
        SCOPED_TRACE(script);
        FaultSession fresh;
        std::ofstream(fresh.a / "VNK-PRN.CDE", std::ios::binary) << codes;
        const auto before = filesOf(fresh.a);
        ScriptKeyboard keyboard(parseKeyScript(script));
        fresh.start(keyboard, "|sleep 100");
        PrinterChannel& printer = fresh.ctx->printer;
        std::chrono::steady_clock::time_point now{};
        int looks = 0;
        printer.setClock([&] {
            ++looks;
            return now += std::chrono::milliseconds(250);
        });
        printer.setPatience(std::chrono::seconds(10));
        fresh.run(printDrawing);
        fresh.expectMessage("    unknown error    ",
                            {"printer command \"sleep 100\"", "took nothing for 10 s (24)"});
        EXPECT_EQ(printer.timedOutJobs(), 1);
        EXPECT_GE(looks, 40) << "ten seconds of looks at a printer that took nothing";
        EXPECT_FALSE(printer.isOpen());
        const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (printer.backgroundJobCount() > 0 && std::chrono::steady_clock::now() < bound) {
            reportPrinterJobs(*fresh.ctx);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(printer.backgroundJobCount(), 0u) << "the command was stopped";
        EXPECT_EQ(filesOf(fresh.a), before);
    }
}

// A spooler whose jobs end after a number of looks, or never; it says what it was asked.
struct ScriptedSpooler : JobSpooler {
    struct Job {
        int looksLeft; // before it ends; negative: it never does
        PrinterReport end;
    };
    std::vector<Job> jobs;
    int looks = 0;
    bool abandoned = false;

    std::string label() const override { return "spooler"; }
    void checkReady() override {}
    void submit(std::span<const std::uint8_t>) override {}
    std::size_t pendingJobs() const override { return jobs.size(); }
    std::vector<PrinterReport> serviceJobs() override {
        ++looks;
        std::vector<PrinterReport> ended;
        std::erase_if(jobs, [&](Job& job) {
            if (job.looksLeft < 0 || job.looksLeft-- > 0) {
                return false;
            }
            ended.push_back(job.end);
            return true;
        });
        return ended;
    }
    std::vector<PrinterReport> abandonJobs() override {
        abandoned = true;
        std::vector<PrinterReport> left;
        for (const Job& job : jobs) {
            left.push_back({job.end.line + " has not ended", true});
        }
        jobs.clear();
        return left;
    }
};

// The end of a headless run: it looks until every spooled job has ended, reporting each end, or
// gives the rest up as failures once its time is out; a job that ends in time is no failure.
TEST(PrinterFault, TheRunsEndWaitsForItsSpooledJobsWithinItsTime) {
    struct Case {
        const char* what;
        std::vector<ScriptedSpooler::Job> jobs;
        std::chrono::milliseconds most;
        std::vector<std::string> failures;
        std::size_t notices;
    };
    const std::vector<Case> cases = {
        {"both end in time",
         {{2, {"a printed", false}}, {5, {"b printed", false}}},
         std::chrono::seconds(60),
         {},
         2},
        {"one fails",
         {{1, {"a failed (25)", true}}},
         std::chrono::seconds(60),
         {"a failed (25)"},
         1},
        {"one never ends",
         {{0, {"a printed", false}}, {-1, {"b", false}}},
         std::chrono::milliseconds(300),
         {"b has not ended"},
         2},
        {"nothing to wait for", {}, std::chrono::seconds(60), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto spooler = std::make_shared<ScriptedSpooler>();
        spooler->jobs = c.jobs;
        FaultSession fresh;
        FakeKeyboard keyboard;
        DriveMap drives;
        drives.directories[0] = fresh.a;
        fresh.ctx.emplace(keyboard, fresh.host, drives, PrinterTarget{"spooled", true, spooler});
        const auto start = std::chrono::steady_clock::now();
        awaitPrinterJobs(*fresh.ctx, c.most);
        EXPECT_EQ(fresh.host.failureNotices, c.failures);
        EXPECT_EQ(fresh.host.notices.size(), c.notices);
        EXPECT_TRUE(spooler->jobs.empty());
        if (c.most < std::chrono::seconds(60)) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, c.most) << "gave up early";
        }
    }
}

// Whether a process whose command line holds the text still runs.
bool processRuns(const std::string& text) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        const std::string line(std::istreambuf_iterator<char>(in), {});
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The whole program: a headless run that prints to a command that takes nothing ends with the
// time-out on standard error once and exit code 1, whether its script ends with the printing or
// waits for it, and the command is stopped with all it started (its process group): nothing of
// it outlives the run. The patience is shortened for the test; the command would run a minute.
TEST(PrinterFault, AHeadlessRunOnAPrinterThatTakesNothingEndsWithATimeOut) {
    for (const char* end : {"", " wait F10 \"n\" Enter"}) {
        SCOPED_TRACE(end);
        TempDir dir;
        const auto drive = dir.path() / "data" / "varnok" / "A";
        std::filesystem::create_directories(drive);
        std::ofstream(drive / "VNK-PRN.CDE") << codes;
        const auto keys = dir.path() / "print.keys";
        std::ofstream(keys) << "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter F8 \"f\" Enter"
                            << end << "\n";
        const auto err = dir.path() / "err.txt";
        // A shell of the command's group that waits on its own child: gone only where the whole
        // group was stopped. Its command line names the test's directory.
        const std::string inner = "sleep 60; : " + dir.path().string();
        const pid_t child = startProgram(
            {"--headless", "--keys", keys.string(), "--printer", "|sh -c '" + inner + "' & wait"},
            {"XDG_DATA_HOME=" + (dir.path() / "data").string(),
             "XDG_STATE_HOME=" + (dir.path() / "state").string(), "VARNOK_PRINTER_PATIENCE_MS=200"},
            err);
        ASSERT_GT(child, 0);
        EXPECT_EQ(exitCodeOf(child), 1);
        std::ifstream in(err);
        const std::string said(std::istreambuf_iterator<char>(in), {});
        const std::string timedOut = ": took nothing for 200 ms (24)";
        const auto first = said.find(timedOut);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(timedOut, first + 1), std::string::npos) << "told twice: " << said;
        EXPECT_EQ(said.find("still runs"), std::string::npos) << said;
        // Another process reaps the inner shell, so it may take a moment to go.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (processRuns(inner) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(processRuns(inner)) << "the printer command outlived the run";
    }
}

TEST(PrinterFault, FailingPrintersShowTheirMessageAndWhatFailed) {
    struct Case {
        std::string target;
        std::vector<std::string> detail;
    };
    const std::vector<Case> cases = {
        {"|false", {"printer command \"false\"", "(25)"}},
        {"/dev/full", {"printer \"/dev/full\"", "no space left on device (27)"}},
        {"/nonexistent-directory/paper", {"no such file or directory (24)"}},
    };
    for (const Case& c : cases) {
        FaultSession fresh;
        std::ofstream(fresh.a / "VNK-PRN.CDE", std::ios::binary) << codes;
        const auto before = filesOf(fresh.a);
        FakeKeyboard keyboard;
        keyboard.type("f");
        keyboard.press(enterKey);
        keyboard.idle(98 * 80);
        fresh.start(keyboard, c.target);
        fresh.run(printDrawing);
        fresh.expectMessage("    unknown error    ", c.detail);
        EXPECT_FALSE(fresh.ctx->printer.isOpen()) << c.target;
        EXPECT_EQ(filesOf(fresh.a), before) << c.target;
    }
}

// The command takes its whole job, then waits on a named pipe until the test writes to it, so it
// is still running when the job is closed and can only end in the background.
TEST(PrinterFault, ACommandEndingAfterItsJobIsReportedFromTheBackground) {
    struct Case {
        const char* exit;
        const char* says;
        bool failed;
    };
    for (const Case& c : {Case{"exit 3", "exited with status 3: device fault (25)", true},
                          Case{"exit 0", "exited with status 0", false}}) {
        FaultSession fresh;
        const auto release = fresh.root.path() / "release";
        ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
        FakeKeyboard keyboard;
        fresh.start(keyboard,
                    "|cat >/dev/null; read go <" + quoted(release.string()) + "; " + c.exit);
        fresh.ctx->printer.setExitWait(std::chrono::milliseconds(0));
        fresh.ctx->printer.openPrinter();
        fresh.ctx->printer.printerWrite(std::vector<std::uint8_t>(5000, 7), true);
        fresh.ctx->printer.closePrinter();
        ASSERT_EQ(fresh.ctx->printer.backgroundJobCount(), 1u) << "the command cannot end yet";
        EXPECT_TRUE(fresh.host.notices.empty());
        // Open for reading and writing, so this never waits; the line stays in the pipe for the
        // command to read.
        const int go = ::open(release.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(go, 0);
        ASSERT_EQ(::write(go, "go\n", 3), 3);
        const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (fresh.host.notices.empty() && std::chrono::steady_clock::now() < bound) {
            reportPrinterJobs(*fresh.ctx);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(go);
        ASSERT_EQ(fresh.host.notices.size(), 1u) << c.exit;
        EXPECT_NE(fresh.host.notices[0].find(c.says), std::string::npos) << fresh.host.notices[0];
        EXPECT_EQ(fresh.host.failureNotices.size(), c.failed ? 1u : 0u) << c.exit;
        EXPECT_EQ(fresh.ctx->printer.backgroundJobCount(), 0u);
    }
}

} // namespace
} // namespace varnok::test
