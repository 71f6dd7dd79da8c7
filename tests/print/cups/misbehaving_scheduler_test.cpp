// Schedulers that fall silent or hang up, at every request the CUPS printer target makes: a
// headless run that prints to them ends within the bounds the target promises (no wait of more
// than 10 seconds, so well within 30 seconds for the one that waits; a job already handed over
// is followed for the run's last 30 seconds), with the printer that is not ready (24) and words
// that say what the scheduler did. Schedulers that refuse are answers,
// reported in their words.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "print/cups/fake_scheduler.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {
namespace {

constexpr int getDefault = 0x4001;
constexpr int checkQueue = 0x000b;
constexpr int createJob = 0x0005;
constexpr int sendDocument = 0x0006;
constexpr int cancelJob = 0x0008;
constexpr int askJob = 0x0009;

struct Case {
    const char* name;
    std::string target;
    int answers; // the requests answered before the scheduler misbehaves; -1: no scheduler
    AfterAnswers after;
    std::string said; // on standard error; SCHEDULER stands for "the CUPS scheduler SOCKET"
    std::vector<int> requests;
    bool encrypted = false; // CUPS_ENCRYPTION=Always: a handshake before any request
    int seconds = 30;       // the run ends within this
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

const std::string queue = "CUPS queue \"drawings\"";
const std::string silent = ": SCHEDULER did not answer within 10 seconds: device timeout (24)";
const std::string hungUp =
    ": SCHEDULER broke off the connection without an answer: device timeout (24)";
const std::string refused = " refused the job: client-error-not-found: device fault (25)";

// Refusals are answers: reported in the scheduler's words, never the library's "Success".
// clang-format off
const Case cases[] = {
    {"SilentAtTheQueueCheck", "cups:drawings", 0, AfterAnswers::silence, queue + silent,
     {checkQueue}},
    {"SilentWhenAskedForTheDefaultQueue", "cups", 0, AfterAnswers::silence,
     "the default CUPS queue" + silent, {getDefault}},
    {"SilentAtTheQueueCheckAfterNamingTheDefault", "cups", 1, AfterAnswers::silence,
     queue + silent, {getDefault, checkQueue}},
    {"SilentAtTheMediaQuestion", "cups:drawings", 1, AfterAnswers::silence, queue + silent,
     {checkQueue, checkQueue}},
    {"SilentAtJobCreation", "cups:drawings", 2, AfterAnswers::silence, queue + silent,
     {checkQueue, checkQueue, createJob}},
    {"SilentAtTheDocument", "cups:drawings", 3, AfterAnswers::silence, queue + silent,
     {checkQueue, checkQueue, createJob, sendDocument}},
    // Asked again at later looks, and at the run's end given up after its 30 s, with the
    // reason: the only case that may take those 30 s and a look's bound more.
    {"SilentWhenAskedHowTheJobEnds", "cups:drawings", 4, AfterAnswers::silence,
     queue + ": job 7 has not ended as the program ends (SCHEDULER did not answer within 10 "
             "seconds): device timeout (24)",
     {checkQueue, checkQueue, createJob, sendDocument, askJob}, false, 30 + 2 * 10 + 10},
    {"SilentAtTheEncryptionHandshake", "cups:drawings", 0, AfterAnswers::silence,
     queue + silent, {}, true},
    {"HangsUpAtTheQueueCheck", "cups:drawings", 0, AfterAnswers::hangUp, queue + hungUp,
     {checkQueue}},
    {"HangsUpAtJobCreation", "cups:drawings", 2, AfterAnswers::hangUp, queue + hungUp,
     {checkQueue, checkQueue, createJob}},
    {"Missing", "cups:drawings", -1, AfterAnswers::silence,
     queue + ": SCHEDULER cannot be reached: device timeout (24)", {}},
    {"RefusesTheQueue", "cups:drawings", 0, AfterAnswers::refuse,
     queue + " is not available (client-error-not-found): device timeout (24)", {checkQueue}},
    {"RefusesTheJob", "cups:drawings", 2, AfterAnswers::refuse, queue + refused,
     {checkQueue, checkQueue, createJob}},
    {"RefusesTheDocumentAndTheJobIsCancelled", "cups:drawings", 3, AfterAnswers::refuse,
     queue + refused, {checkQueue, checkQueue, createJob, sendDocument, cancelJob}},
    {"ForgetsTheJob", "cups:drawings", 4, AfterAnswers::refuse,
     queue + ": job 7 is no longer known (client-error-not-found)",
     {checkQueue, checkQueue, createJob, sendDocument, askJob}},
};
// clang-format on

// Waits for the program at most `most`; one still running then is killed (-1).
int exitCodeWithin(pid_t child, std::chrono::seconds most) {
    const auto bound = std::chrono::steady_clock::now() + most;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > bound) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MisbehavingScheduler : public ::testing::TestWithParam<Case> {};

TEST_P(MisbehavingScheduler, AHeadlessPrintingEndsWithinTheBoundsSayingWhy) {
    const Case& c = GetParam();
    const TempDir dir;
    const auto socket = dir.path() / "cups.sock";
    std::optional<FakeScheduler> scheduler;
    if (c.answers >= 0) {
        scheduler.emplace(socket, c.answers, c.after);
        ASSERT_TRUE(scheduler->listening());
    }
    const auto drive = dir.path() / "data" / "varnok" / "A";
    std::filesystem::create_directories(drive);
    std::ofstream(drive / "VNK-PRN.CDE") << "51,24,51,13,76,192,3\r\n";
    const auto keys = dir.path() / "print.keys";
    // The idle polls after the printing are where the edit loop asks how the job ends.
    std::ofstream(keys)
        << "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter F8 \"f\" Enter idle 3\n";
    const auto err = dir.path() / "err.txt";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child =
        startProgram({"--headless", "--keys", keys.string(), "--printer", c.target},
                     {"CUPS_SERVER=" + socket.string(), "HOME=" + dir.path().string(),
                      std::string("CUPS_ENCRYPTION=") + (c.encrypted ? "Always" : "IfRequested"),
                      "XDG_DATA_HOME=" + (dir.path() / "data").string(),
                      "XDG_STATE_HOME=" + (dir.path() / "state").string()},
                     err);
    ASSERT_GT(child, 0);
    EXPECT_NE(exitCodeWithin(child, std::chrono::seconds(120)), -1) << "killed: it hung";
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(c.seconds));
    std::ifstream in(err);
    const std::string said(std::istreambuf_iterator<char>(in), {});
    std::string expected = c.said;
    if (const std::size_t at = expected.find("SCHEDULER"); at != std::string::npos) {
        expected.replace(at, 9, "the CUPS scheduler " + socket.string());
    }
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_EQ(said.find("(Success)"), std::string::npos) << said;
    EXPECT_EQ(said.find("there is no default CUPS queue"), std::string::npos) << said;
    if (scheduler) {
        std::vector<int> operations = scheduler->operations();
        if (c.seconds > 30) {
            // The job is asked about again at later looks: those asks, and nothing else, after.
            const auto asks = std::count(operations.begin(), operations.end(), askJob);
            EXPECT_GE(asks, 2) << "the job was not asked about again";
            while (operations.size() > c.requests.size() && operations.back() == askJob) {
                operations.pop_back();
            }
        }
        EXPECT_EQ(operations, c.requests);
    }
}

INSTANTIATE_TEST_SUITE_P(Cups, MisbehavingScheduler, ::testing::ValuesIn(cases),
                         [](const auto& named) { return std::string(named.param.name); });

} // namespace
} // namespace varnok::test
