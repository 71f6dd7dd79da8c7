// Every key wait keeps the recovery file: a headless run whose keys come from a pipe makes a
// change, then waits for its next key in one mode or another; once the file holds the change the
// run is killed, and --recover brings the change back. One row per mode and key source.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "services/disk_fixture.hpp"
#include "services/recovery_file.hpp"
#include "storage/session_file.hpp"
#include "support/pipe_writer.hpp"
#include "support/shell.hpp"

extern char** environ;

namespace varnok::test {
namespace {

constexpr const char* startAnswers = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter\n";
// Far more than the few intervals a write may take, on a loaded machine too.
constexpr auto patience = std::chrono::seconds(20);

// Drawing 1, window at its origin: the cell of window column c, row r.
Int cellAt(const EditorState& s, int column, int row) {
    return s.drawingStore.cell(row, column, 0);
}

bool holdsText(const EditorState& s, int column, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (cellAt(s, column + static_cast<int>(i), row) != static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

using Holds = bool (*)(const EditorState&);

// What the test writes into the pipe, then what the recovery file must then hold.
struct Stage {
    std::string keys;
    Holds holds;
};

struct Row {
    const char* name;
    std::vector<Stage> stages;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The editor starts with its cursor on window cell (18, 11). A typed "x" there is the run's first
// change, written at once by any build; the change after it waits for the interval, and only
// the mode's wait can write it.
const std::string installed =
    std::string(startAnswers) +
    "Enter Ctrl+B Left Ctrl+M Right Right Tab # (17, 11) to (19, 11): the junction\n";

bool abcTyped(const EditorState& s) {
    return holdsText(s, 18, 11, "abc");
}
bool symbolInstalled(const EditorState& s) {
    return cellAt(s, 18, 11) >= 4096;
}

std::vector<Row> rows() {
    return {
        {"the drawing editor", {{std::string(startAnswers) + "\"abc\"\n", abcTyped}}},
        {"the bit-mapped mode after a Tab install", {{installed, symbolInstalled}}},
        {"the line tool after drawing",
         {{installed + "Ctrl+L RShift+Num9 RShift+Num9 RShift+Num9\n", symbolInstalled}}},
        {"the name prompt of F9 after a change",
         {{std::string(startAnswers) + "\"abc\" F9 \"na\"\n", abcTyped}}},
        {"the help", {{std::string(startAnswers) + "\"abc\" F1\n", abcTyped}}},
        {"a script that waits on its pipe",
         {{std::string(startAnswers) + "\"H\"\n",
           [](const EditorState& s) { return holdsText(s, 18, 11, "H"); }},
          {"\"ELLO\"\n", [](const EditorState& s) { return holdsText(s, 18, 11, "HELLO"); }}}},
    };
}

struct WaitDutiesRun : ::testing::TestWithParam<Row> {
    TempDir dir;
    std::filesystem::path a = dir.path() / "a";
    std::filesystem::path state = dir.path() / "state";
    std::filesystem::path fifo = dir.path() / "keys";
    RecoveryFile recovery{state, std::chrono::seconds(1)};
    pid_t pid = 0;
    int keys = -1;
    struct sigaction oldPipeAction {};

    WaitDutiesRun() {
        std::filesystem::create_directories(a);
        EXPECT_EQ(std::system((quoted(VARNOK_BINARY) + " --glyph-files " + quoted(a.string()) +
                               " >/dev/null")
                                  .c_str()),
                  0);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN; // a run that is gone makes the writes fail, not the test
        ::sigaction(SIGPIPE, &ignore, &oldPipeAction);
    }
    ~WaitDutiesRun() override {
        if (keys >= 0) {
            ::close(keys);
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::sigaction(SIGPIPE, &oldPipeAction, nullptr);
    }

    std::vector<std::string> environment() const {
        std::vector<std::string> entries{"XDG_STATE_HOME=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                         "XDG_DATA_HOME=" + (dir.path() / "data").string()};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("XDG_") && !entry.starts_with("DISPLAY=") &&
                !entry.starts_with("WAYLAND_DISPLAY=") &&
                !entry.starts_with("VARNOK_RECOVERY_INTERVAL_MS=")) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    // Starts the run on the pipe and opens the pipe's other end once the run has opened its own.
    void start() {
        std::vector<std::string> args{VARNOK_BINARY, "--headless",  "--keys",
                                      fifo.string(), "--drive",     "A=" + a.string(),
                                      "--state-dir", state.string()};
        std::vector<std::string> env = environment();
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const std::string err = (dir.path() / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        const auto until = std::chrono::steady_clock::now() + patience;
        while (keys < 0 && std::chrono::steady_clock::now() < until && running()) {
            keys = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (keys < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ASSERT_GE(keys, 0) << "the run never opened its key pipe";
        ASSERT_EQ(::fcntl(keys, F_SETFL, 0), 0);
    }

    // Whether the run goes on; one that ended is reaped, and its id is forgotten.
    bool running() {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
        }
        return pid > 0;
    }

    std::unique_ptr<EditorState> fileState() const {
        auto s = std::make_unique<EditorState>();
        try {
            const auto bytes = recovery.read();
            if (!bytes) {
                return nullptr;
            }
            std::array<bool, drawingCount> marks{};
            restoreSession(decodeSessionFile(*bytes).data, *s, marks);
        } catch (const std::exception&) {
            return nullptr;
        }
        return s;
    }

    // Waits, with a generous bound, until the recovery file holds what the stage asks.
    bool fileHolds(Holds holds) const {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < until) {
            if (const auto s = fileState(); s && holds(*s)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // What the file holds where the rows make their changes, for a failure's message.
    std::string whatTheFileHolds() const {
        const auto s = fileState();
        if (!s) {
            return "no recovery file that can be read";
        }
        std::string cells = "window row 11, columns 16 to 23:";
        for (int column = 16; column <= 23; ++column) {
            cells += " " + std::to_string(cellAt(*s, column, 11));
        }
        return cells;
    }

    // Kills the run where it waits.
    void kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = 0;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // The session taken up with --recover, a "z" typed two rows below where the cursor was,
    // and the run ended by its used-up script: the file then holds what the run took up and the z.
    std::unique_ptr<EditorState> recovered() {
        const auto script = dir.path() / "recover.keys";
        writeFile(script, "Down Down \"z\"\n");
        const std::string command =
            "XDG_STATE_HOME= DISPLAY= WAYLAND_DISPLAY= XDG_DATA_HOME=" +
            quoted((dir.path() / "data").string()) + " " + quoted(VARNOK_BINARY) +
            " --headless --recover --keys " + quoted(script.string()) + " --drive " +
            quoted("A=" + a.string()) + " --state-dir " + quoted(state.string()) +
            " >/dev/null 2>" + quoted((dir.path() / "recover-err.txt").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        const Bytes err = readFile(dir.path() / "recover-err.txt");
        EXPECT_EQ(std::string(err.begin(), err.end()), "");
        return fileState();
    }
};

TEST_P(WaitDutiesRun, AKillWhileTheModeWaitsLosesNothingOnceTheFileMoved) {
    const Row& row = GetParam();
    start();
    ASSERT_GE(keys, 0);
    for (const Stage& stage : row.stages) {
        SCOPED_TRACE(stage.keys);
        writeAll(keys, stage.keys);
        ASSERT_TRUE(fileHolds(stage.holds))
            << "the recovery file never held the change while the run waited for keys; it holds "
            << whatTheFileHolds();
    }
    ASSERT_TRUE(running()) << "the run still waits for its next key";
    kill();

    const auto s = recovered();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(row.stages.back().holds(*s)) << "--recover brought the change back";
    int zs = 0;
    for (Int cell : s->drawingStore.words()) {
        zs += cell == 'z' ? 1 : 0;
    }
    EXPECT_EQ(zs, 1) << "the recovered run went on from the session taken up";
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndKeySource, WaitDutiesRun, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             std::string name;
                             for (const char c : std::string(param.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace varnok::test
