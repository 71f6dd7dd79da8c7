// What kills and cut-short writes leave behind: the hidden new versions of saves, and the
// shipped glyph files written at a first start.

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shipped_glyphs.hpp"
#include "fault_fixture.hpp"
#include "services/file_names.hpp"
#include "services/file_replacement.hpp"
#include "services/run_identity.hpp"

namespace varnok::test {
namespace {

void put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LeftoverFiles, OnlyTheProgramsOwnOldTemporariesAreRemoved) {
    TempDir dir;
    const auto d = dir.path();
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> stale = {".VNK-ART.ABC.~123", ".VNK-CHRU.DAE.~4294967295"};
    const std::vector<std::string> kept = {".VNK-ART.ABC.~12a", ".VNK-ART.ABC.~", ".hidden",
                                           "VNK-ART.ABC",       "VNK-ART.ABC.~1", ".~1"};
    for (const auto& name : stale) {
        put(d / name, "cut short");
    }
    for (const auto& name : kept) {
        put(d / name, "keep");
    }
    put(d / "outside", "keep");
    std::filesystem::create_symlink(d / "outside", d / ".VNK-ART.LNK.~7");
    std::filesystem::create_directory(d / ".VNK-ART.DIR.~8");
    for (const auto& entry : std::filesystem::directory_iterator(d)) {
        if (!entry.is_symlink()) {
            std::filesystem::last_write_time(entry.path(), hourAgo);
        }
    }
    put(d / ".VNK-ART.NEW.~9", "a save of another copy, going on now");
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);

    EXPECT_EQ(removeStaleTemporaries(d, start), 2);
    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(d / name)) << name;
        EXPECT_FALSE(storedEntryName(name).has_value()) << "never listed: " << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(d / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(d / ".VNK-ART.LNK.~7"));
    EXPECT_TRUE(std::filesystem::is_directory(d / ".VNK-ART.DIR.~8"));
    EXPECT_TRUE(std::filesystem::exists(d / ".VNK-ART.NEW.~9"));
}

// A save cut short names its run: while that run goes on (here a child that holds a save
// open) its new version stays, however old; once the run is killed it goes at the next start,
// however young. A process number that now belongs to a process started at another time is a
// run that is gone; a run of another boot is judged by age.
TEST(LeftoverFiles, TemporariesOfRunsThatAreGoneGoWhateverTheirAge) {
    TempDir dir;
    const auto d = dir.path();
    const std::optional<RunIdentity> self = thisRun();
    ASSERT_TRUE(self.has_value()) << "the system tells no run";
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FaultSeam noFaults;
        FileReplacement save(d / "VNK-ART.ABC", noFaults);
        save.write(std::string_view("half a drawing"));
        char go = 0;
        (void)!::write(ready[1], "r", 1);
        (void)!::read(release[0], &go, 1); // held until the test kills it
        ::_exit(0);
    }
    ::close(ready[1]); // a child that failed before its save ends the read
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    std::filesystem::path childTemporary;
    for (const auto& entry : std::filesystem::directory_iterator(d)) {
        childTemporary = entry.path();
    }
    ASSERT_FALSE(childTemporary.empty());
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(childTemporary, now - std::chrono::hours(1));

    RunIdentity reused = *self;
    reused.startTicks += 1; // this process number, another start
    RunIdentity otherBoot = *self;
    otherBoot.boot = self->boot == "00000000" ? "11111111" : "00000000";
    const auto name = [](const RunIdentity& run) { return ".VNK-ART.ABC.~" + runTag(run) + ".7"; };
    put(d / name(reused), "cut short");
    put(d / name(otherBoot), "a save of another machine, going on now");
    put(d / ".VNK-ART.OLD.~1", "cut short by an older version, long ago");
    std::filesystem::last_write_time(d / ".VNK-ART.OLD.~1", now - std::chrono::hours(1));
    const auto start = now - std::chrono::minutes(1);

    EXPECT_EQ(removeStaleTemporaries(d, start), 2);
    EXPECT_TRUE(std::filesystem::exists(childTemporary)) << "its run goes on";
    EXPECT_FALSE(std::filesystem::exists(d / name(reused)));
    EXPECT_TRUE(std::filesystem::exists(d / name(otherBoot)));
    EXPECT_FALSE(std::filesystem::exists(d / ".VNK-ART.OLD.~1"));

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::last_write_time(childTemporary, now);
    EXPECT_EQ(removeStaleTemporaries(d, start), 1);
    EXPECT_FALSE(std::filesystem::exists(childTemporary)) << "killed: gone, however young";
    EXPECT_TRUE(std::filesystem::exists(d / name(otherBoot)));
    for (int fd : {ready[0], release[0], release[1]}) {
        ::close(fd);
    }
}

// The shipped files go through a new version renamed into place: a link of their name is
// replaced, not written through, and nothing is left beside them.
TEST(LeftoverFiles, TheShippedGlyphFilesAreWrittenWholeOrNotAtAll) {
    TempDir dir;
    const auto a = dir.path() / "A";
    std::filesystem::create_directory(a);
    put(dir.path() / "outside", "keep");
    std::filesystem::create_symlink(dir.path() / "outside", a / "VNK-CHR.DAE");
    put(a / "VNK-CHR.DAG", std::string(32768, 'x')); // cut short by an earlier kill
    writeShippedGlyphFiles(a);
    const auto files = filesOf(a);
    ASSERT_EQ(files.size(), 2u) << "no temporary file left";
    for (const char letter : {'E', 'G'}) {
        const auto shipped = shippedLowerGlyphFile(letter);
        EXPECT_EQ(files.at(std::string("VNK-CHR.DA") + letter),
                  std::string(shipped.begin(), shipped.end()));
    }
    EXPECT_EQ(filesOf(dir.path()).at("outside"), "keep");
}

} // namespace
} // namespace varnok::test
