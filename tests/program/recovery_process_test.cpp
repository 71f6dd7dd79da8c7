// The recovery file through the program itself: a run that ends without F10 is taken up again
// with --recover, a bad file gives a message and a normal start, and a run killed at random
// moments never leaves a file that fails to load.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "services/disk_fixture.hpp"
#include "services/png_image.hpp"
#include "services/recovery_file.hpp"
#include "storage/session_file.hpp"
#include "support/shell.hpp"

extern char** environ;

namespace varnok::test {
namespace {

// Answers the four start-up questions, each with its own Enter. The closing newline lets a test
// append further script lines.
constexpr const char* startAnswers = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter\n";

// Runs the real program in one temporary directory. Sessions of a test share the drive and the
// state directory, which is how a later run finds what an earlier one left. The members are
// initialised in the order declared, so dir must stay first.
struct RecoveryRun : ::testing::Test {
    TempDir dir;
    std::filesystem::path a = dir.path() / "a";
    std::filesystem::path state = dir.path() / "state";
    // Points at the directory that session() passes as --state-dir, so the tests read and replace
    // the very file the program keeps.
    RecoveryFile recovery{state, std::chrono::seconds(1)};
    std::string err;

    RecoveryRun() {
        std::filesystem::create_directories(a);
        // An ASSERT cannot be used in a constructor, because it returns from the function; hence
        // EXPECT.
        EXPECT_EQ(varnok("--glyph-files " + quoted(a.string())), 0);
    }

    // Returns the exit code and replaces err with the standard error of this run, so err must be
    // checked before the next call. The emptied variables keep the user's own state directory and
    // display out of the run.
    int varnok(const std::string& arguments) {
        const auto errFile = dir.path() / "err.txt";
        const std::string command =
            "XDG_DATA_HOME=" + quoted((dir.path() / "data").string()) +
            " XDG_STATE_HOME= DISPLAY= WAYLAND_DISPLAY= " + quoted(VARNOK_BINARY) + " " +
            arguments + " >/dev/null 2>" + quoted(errFile.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        const Bytes bytes = readFile(errFile);
        err = std::string(bytes.begin(), bytes.end());
        // std::system gives a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A headless run on drive A with the state directory; the script's screen goes to name.png.
    int session(const std::string& name, const std::string& script, const std::string& more = "") {
        // Key file and picture are named after the session, so pictures of two runs can be
        // compared afterwards.
        const auto keys = dir.path() / (name + ".keys");
        writeFile(keys, script);
        return varnok("--headless --keys " + quoted(keys.string()) + " --drive " +
                      quoted("A=" + a.string()) + " --state-dir " + quoted(state.string()) +
                      " --screenshot " + quoted(png(name).string()) + " " + more);
    }
    std::filesystem::path png(const std::string& name) const {
        return dir.path() / (name + ".png");
    }
    SessionFile sessionFile() const {
        const auto bytes = recovery.read();
        EXPECT_TRUE(bytes.has_value());
        // A missing file has already failed the expectation; value_or merely avoids reading an
        // empty optional.
        return decodeSessionFile(bytes.value_or(Bytes{}));
    }
    // Reads and decodes the file anew on each call, so the result is a snapshot that later runs do
    // not change. The marks are needed for the call but not returned.
    std::unique_ptr<EditorState> sessionState() const {
        auto s = std::make_unique<EditorState>();
        std::array<bool, drawingCount> marks{};
        restoreSession(sessionFile().data, *s, marks);
        return s;
    }
};

TEST_F(RecoveryRun, ARunThatEndsWithoutF10IsTakenUpAgainWithRecover) {
    const std::string first = std::string(startAnswers) +
                              "\"R1\" Down Down Enter Right Alt+G PgDn PgDn Tab\n"
                              "Alt+3 \"three\" Alt+2 \"two\" # left in drawing 2, not saved\n";
    ASSERT_EQ(session("first", first), 0) << err;
    const auto kept = sessionState();
    // Drawings count from 0 here: Alt+3 typed into index 2 and Alt+2 into index 1. Both words
    // begin with 't'.
    EXPECT_EQ(kept->drawingStore.cell(11, 18, 2), 't');
    EXPECT_EQ(kept->drawingStore.cell(11, 18, 1), 't');

    // This start only reports the kept session. It must also leave the file usable, since the next
    // run still has to recover the first run's drawings from it.
    ASSERT_EQ(session("again", "# nothing: the start says what the last run left\n"), 0);
    EXPECT_NE(err.find("varnok --recover brings its drawings back"), std::string::npos) << err;

    // The script is empty because a recovered session skips the start-up questions; the picture
    // must then match the first run's.
    ASSERT_EQ(session("recovered", "", "--recover"), 0) << err;
    EXPECT_EQ(err, "");
    const IndexedImage before = readIndexedPng(png("first"));
    const IndexedImage after = readIndexedPng(png("recovered"));
    EXPECT_EQ(after.indices, before.indices) << "the same drawing, window, palette and name";

    // "y" confirms the exit and "n" declines saving the glyphs.
    ASSERT_EQ(session("leave", "F10 \"y\" Enter \"n\" Enter\n", "--recover"), 0) << err;
    const SessionFile ended = sessionFile();
    // F10 does not remove the file: it stays with the same drawings and is marked as ended, which
    // keeps the next start silent.
    EXPECT_TRUE(ended.endedByExit);
    EXPECT_TRUE(
        std::ranges::equal(sessionState()->drawingStore.words(), kept->drawingStore.words()));
    EXPECT_EQ(sessionState()->drawingNames, kept->drawingNames);
    ASSERT_EQ(session("calm", ""), 0);
    EXPECT_EQ(err, "") << "after F10 the start has nothing to say";
}

TEST_F(RecoveryRun, ABadRecoveryFileGivesAMessageAndAUsualStart) {
    // Gives the reference picture of an ordinary start, to compare with the starts after a bad
    // file.
    ASSERT_EQ(session("usual", startAnswers), 0) << err;
    std::filesystem::create_directories(state);
    ASSERT_EQ(session("first", std::string(startAnswers) + "\"abc\"\n"), 0);
    const Bytes good = readFile(recovery.path());
    // Three kinds of damage: a file cut in half, 300 equal bytes and an empty file.
    for (const Bytes& bad :
         {Bytes(good.begin(), good.begin() + good.size() / 2), Bytes(300, 0x41), Bytes{}}) {
        // Written again in each round, since the run before may have left a file of its own.
        writeFile(recovery.path(), bad);
        ASSERT_EQ(session("bad", startAnswers, "--recover"), 0) << err;
        EXPECT_NE(err.find("--recover: the recovery file " + recovery.path().string() +
                           " cannot be used, "),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("starting as usual"), std::string::npos) << err;
        EXPECT_EQ(readIndexedPng(png("bad")).indices, readIndexedPng(png("usual")).indices)
            << "the start-up questions and empty drawings";
    }
    std::filesystem::remove(recovery.path());
    ASSERT_EQ(session("none", startAnswers, "--recover"), 0);
    EXPECT_NE(err.find("there is no recovery file"), std::string::npos) << err;
}

// A headless run without --state-dir or XDG_STATE_HOME keeps no file anywhere.
TEST_F(RecoveryRun, AHeadlessRunKeepsNoFileUnlessTold) {
    const auto keys = dir.path() / "k.keys";
    writeFile(keys, std::string(startAnswers) + "\"abc\"\n");
    const std::string home = (dir.path() / "home").string();
    std::filesystem::create_directories(home);
    // Built by hand because session() passes --state-dir. HOME is an empty directory, so a file
    // kept at a default place below it would show, while the data directory lies outside it.
    const std::string command =
        "HOME=" + quoted(home) +
        " XDG_STATE_HOME= XDG_DATA_HOME=" + quoted((dir.path() / "data").string()) + " " +
        quoted(VARNOK_BINARY) + " --headless --keys " + quoted(keys.string()) + " --drive " +
        quoted("A=" + a.string()) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_FALSE(std::filesystem::exists(state));
}

// Killed while it writes the file about every poll: the file that is left is always whole and
// holds one state, the first k letters of the script for some k.
TEST_F(RecoveryRun, KilledAtRandomMomentsTheFileIsAlwaysWhole) {
    std::string script = startAnswers;
    // 12 rows of 30 columns make 360 letters; entry 30 is the first letter of the second row, cell
    // (12, 3).
    std::vector<std::pair<int, int>> order; // drawing cells in the order the script types them
    for (int row = 11; row <= 22; ++row) {
        script += "Home";
        for (int column = 3; column <= 32; ++column) { // Home is column 3
            script += " \"x\" idle 1";
            order.emplace_back(row, column);
        }
        script += " Down\n";
    }
    const auto keys = dir.path() / "kill.keys";
    writeFile(keys, script);
    const std::string aArgument = "A=" + a.string();
    const std::string stateArgument = state.string();
    std::vector<std::string> environment{
        "VARNOK_RECOVERY_INTERVAL_MS=0",
        "XDG_STATE_HOME=", "DISPLAY=", "XDG_DATA_HOME=" + (dir.path() / "data").string()};
    // Inherited entries with these names are dropped, so the child sees the values set above.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("XDG_") && !entry.starts_with("DISPLAY=")) {
            environment.push_back(entry);
        }
    }
    // The pointers refer into the strings of environment, which must not change until the last
    // spawn. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // A fixed seed repeats the delays, though the point a run has reached still depends on
    // scheduling.
    std::mt19937 random(20261223);
    int found = 0;
    std::set<std::size_t> moments; // how far the runs had got
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // With the directory gone, a file found later can only come from this round's run.
        std::filesystem::remove_all(state);
        std::vector<std::string> args{VARNOK_BINARY, "--headless", "--keys",      keys.string(),
                                      "--drive",     aArgument,    "--state-dir", stateArgument};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // Spawned without a shell, so pid is the program itself and SIGKILL hits the writer.
        // posix_spawn returns the error number directly, 0 for success.
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Once the first write is in place, writes follow one another: kill among them.
        for (int i = 0; i < 2000 && !std::filesystem::exists(recovery.path()); ++i) {
            // Waits 2 ms at a time, about 4 seconds at most, so a run that writes nothing cannot
            // hang the test.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Adds a delay of just under 40 ms at most.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(pid, SIGKILL);
        // Waiting for the child ensures that it is gone before the file is read, and leaves no
        // zombie behind.
        int status = 0;
        ::waitpid(pid, &status, 0);

        if (!std::filesystem::exists(recovery.path())) {
            continue;
        }
        ++found;
        const auto s = sessionState();
        std::size_t typed = 0;
        // Counts letters in typing order up to the first cell without one.
        while (typed < order.size() &&
               s->drawingStore.cell(order[typed].first, order[typed].second, 0) == 'x') {
            ++typed;
        }
        // Counts filled cells in all drawings. If letters 1 to 5 and 7 were there, typed would be
        // 5 but others 6, so a gap or a stray cell shows.
        int others = 0;
        for (Int cell : s->drawingStore.words()) {
            others += cell != 0 ? 1 : 0;
        }
        EXPECT_EQ(static_cast<std::size_t>(others), typed) << "the letters are a prefix";
        moments.insert(typed);
    }
    // Without these two checks the test could pass with hardly any file examined, or with the
    // kills all at the same point. They ask for at least 11 files in 25 rounds and 3 different
    // lengths.
    EXPECT_GT(found, 10) << "most runs were killed while they kept the file";
    EXPECT_GT(moments.size(), 2u) << "the kills came at different moments";
}

} // namespace
} // namespace varnok::test
