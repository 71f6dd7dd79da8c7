// The recovery file's place on disk: read only when it is a plain file of sane size, written
// whole, and the leftovers of cut-short writes cleared away.

#include "services/recovery_file.hpp"

#include <sys/stat.h>

#include "services/disk_fixture.hpp"

namespace varnok::test {
namespace {

using namespace std::chrono_literals;

TEST(RecoveryFile, StateDirectoryFollowsTheDesktopRules) {
    EXPECT_EQ(stateDirectory("/x/state", "/home/u"), std::filesystem::path("/x/state/varnok"));
    // A relative state directory is ignored just as an unset one is, and the place under the home
    // directory is used.
    EXPECT_EQ(stateDirectory("relative", "/home/u"),
              std::filesystem::path("/home/u/.local/state/varnok"));
    EXPECT_EQ(stateDirectory(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.local/state/varnok"));
    EXPECT_EQ(stateDirectory("", nullptr), std::nullopt);
}

TEST(RecoveryFile, ReadsOnlyAPlainFileOfSaneSize) {
    TempDir dir;
    RecoveryFile file(dir.path(), 0s);
    // A missing file is an ordinary empty result, while something of the wrong kind at the path
    // throws.
    EXPECT_EQ(file.read(), std::nullopt);
    file.write(Bytes{1, 2, 3});
    EXPECT_EQ(file.read(), (Bytes{1, 2, 3}));

    std::filesystem::remove(file.path());
    // The link's target is a readable small file, so only the link itself can be the reason for
    // the refusal.
    writeFile(dir.path() / "elsewhere", Bytes{9});
    std::filesystem::create_symlink(dir.path() / "elsewhere", file.path());
    EXPECT_THROW(file.read(), RecoveryFileError) << "a link is not followed";
    std::filesystem::remove(file.path());
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(file.path().c_str(), 0600), 0);
    EXPECT_THROW(file.read(), RecoveryFileError) << "a pipe neither blocks nor is read";
    std::filesystem::remove(file.path());
    // One byte over the limit is enough to be refused.
    std::filesystem::resize_file(dir.path() / "elsewhere", RecoveryFile::sizeLimit + 1);
    std::filesystem::rename(dir.path() / "elsewhere", file.path());
    EXPECT_THROW(file.read(), RecoveryFileError);
}

TEST(RecoveryFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    // Neither directory exists yet, so the first write has to create both.
    RecoveryFile file(dir.path() / "new" / "varnok", 0s);
    file.write(Bytes{7});
    EXPECT_EQ(file.read(), Bytes{7});
    // The seam returns an error number for the step that should fail and 0 for the others. The new
    // bytes differ in length from the old, so a partly replaced file would show.
    file.setFaultSeam([](WriteStep step) { return step == WriteStep::replace ? ENOSPC : 0; });
    try {
        file.write(Bytes{8, 8});
        ADD_FAILURE() << "the write did not fail";
    } catch (const RecoveryFileError& error) {
        EXPECT_NE(std::string(error.what()).find(file.path().string()), std::string::npos);
    }
    EXPECT_EQ(file.read(), Bytes{7});
    // A file without a place ignores writes quietly and reads as nothing.
    RecoveryFile none;
    none.write(Bytes{1});
    EXPECT_FALSE(none.kept());
    EXPECT_EQ(none.read(), std::nullopt);
}

TEST(RecoveryFile, StaleTemporariesGoAndEverythingElseStays) {
    TempDir dir;
    RecoveryFile file(dir.path(), 0s);
    const auto old = dir.path() / ".session.vnkr.~123";
    const auto fresh = dir.path() / ".session.vnkr.~456";
    const auto other = dir.path() / ".other.~1";
    for (const auto& path : {old, fresh, other}) {
        writeFile(path, Bytes{1});
    }
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - 2h);
    // This one is as old as the first, so only its name can spare it, just as only its age spares
    // the fresh one.
    std::filesystem::last_write_time(other, std::filesystem::file_time_type::clock::now() - 2h);
    file.removeStaleTemporaries(1min);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(RecoveryFile, DueOncePerInterval) {
    RecoveryFile file(std::filesystem::path("/nowhere"), 1s);
    // Times are passed in, so the test need not sleep. The refused call at 999 ms must not restart
    // the interval, or the one at 1 s would be refused too. That one does restart it, so 1500 ms
    // is only 500 ms in.
    const auto t = RecoveryFile::Clock::now();
    EXPECT_TRUE(file.due(t));
    EXPECT_FALSE(file.due(t + 999ms));
    EXPECT_TRUE(file.due(t + 1s));
    EXPECT_FALSE(file.due(t + 1500ms));
}

} // namespace
} // namespace varnok::test
