// The record of a set's renames, as a later run finds it: the renames of a dead run's whole
// record are finished, a live run's record is left to its run, and a record this program did not
// write (a name outside the directory, a rename onto another file, a cut or foreign text, a link)
// renames nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "services/disk_fixture.hpp"
#include "services/file_replacement.hpp"
#include "services/leftover_files.hpp"
#include "services/replacement_set.hpp"
#include "services/run_identity.hpp"

namespace varnok::test {
namespace {

// Maps each file name to its contents, with a link shown as the word link, so one comparison
// catches missing, extra and changed files.
std::map<std::string, std::string> filesIn(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const Bytes bytes = readFile(entry.path());
        files[entry.path().filename().string()] =
            entry.is_symlink() ? "link" : std::string(bytes.begin(), bytes.end());
    }
    return files;
}

// After the heading line, each rename is the old name and the new name, each ended by a NUL. A
// file name cannot contain that byte, so names need no quoting.
std::string recordText(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string text = "varnok set of new files 1\n";
    for (const auto& [from, to] : renames) {
        text += from + '\0' + to + '\0';
    }
    return text;
}

TEST(ReplacementSetRecord, OnlyAWholeRecordOfADeadRunIsFinished) {
    const std::optional<RunIdentity> self = thisRun();
    if (!self) {
        GTEST_SKIP() << "the system tells no run";
    }
    RunIdentity dead = *self;
    // Only the start time differs from this run's identity, so the record must be taken as another
    // run's even though everything else matches a live process.
    dead.startTicks += 1;
    using Names = std::pair<std::string, std::string>; // the new versions of a-1 and a-2
    using Record = std::function<std::string(const Names&)>;
    struct Case {
        std::string what;
        RunIdentity run; // of the record and the new versions
        Record record;
        // An empty name stands for the new version of a-2.png, whose real name is known only once
        // the case runs.
        std::map<std::string, std::string> after; // besides the record, when it stays
        bool recordStays = false;
    };
    const auto whole = [](const Names& n) {
        return recordText({{n.first, "a-1.png"}, {n.second, "a-2.png"}});
    };
    // The rename is not done, and the dead run's new version and its record are both cleared away.
    const std::map<std::string, std::string> untouched{{"a-1.png", "new 1"}, {"a-2.png", "old 2"}};
    // In the first case the new version of a-1.png is already gone, and this must count as a
    // rename done, not as an error. In the case cut short, the heading takes 26 of the 40 bytes,
    // which leaves 14 for the renames.
    const std::vector<Case> cases{
        {"whole, one rename done before the kill",
         dead,
         whole,
         {{"a-1.png", "new 1"}, {"a-2.png", "new 2"}}},
        {"of a run that goes on",
         *self,
         whole,
         {{"a-1.png", "new 1"}, {"a-2.png", "old 2"}, {"", "new 2"}},
         true},
        {"naming a file outside", dead,
         [](const Names& n) {
             // The new version named here does exist, so the refusal can only come from the
             // target's path.
             return recordText({{n.second, "../outside.png"}});
         },
         untouched},
        {"renaming onto another file", dead,
         [](const Names& n) {
             // The target is a plain name inside the directory, but not the file this new version
             // was made for.
             return recordText({{n.second, "VNK-CHR.DAE"}});
         },
         untouched},
        {"cut short", dead, [&](const Names& n) { return whole(n).substr(0, 40); }, untouched},
        {"of another heading", dead,
         [](const Names& n) { return "a set\n" + n.second + '\0' + "a-2.png" + '\0'; }, untouched},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto d = dir.path() / "out";
        std::filesystem::create_directories(d);
        writeFile(dir.path() / "outside.png", std::string("outside"));
        // These are bare names without a directory, as the record holds them. The same names are
        // joined to the directory when the files are made.
        const Names names{temporaryBeside("a-1.png", 5, c.run).string(),
                          temporaryBeside("a-2.png", 5, c.run).string()};
        writeFile(d / "a-1.png", std::string("new 1")); // renamed before the kill
        writeFile(d / "a-2.png", std::string("old 2"));
        writeFile(d / names.second, std::string("new 2"));
        const auto record = setRecordBeside(d / "a-1.png", c.run);
        const std::string text = c.record(names);
        writeFile(record, text);
        // This one call has to finish the whole records as well as clear the leftovers, as nothing
        // else runs before the directory is compared.
        removeStaleTemporaries(d, std::filesystem::file_time_type::clock::now());
        std::map<std::string, std::string> expected;
        for (const auto& [name, bytes] : c.after) {
            expected[name.empty() ? names.second : name] = bytes;
        }
        if (c.recordStays) {
            expected[record.filename().string()] = text;
        }
        EXPECT_EQ(filesIn(d), expected) << c.what;
        // The file outside is checked in every case, not just in the one that names it.
        EXPECT_EQ(readFile(dir.path() / "outside.png"), Bytes({'o', 'u', 't', 's', 'i', 'd', 'e'}))
            << c.what;
    }
}

TEST(ReplacementSetRecord, ALinkNamedAsARecordIsNoRecord) {
    TempDir dir;
    const std::optional<RunIdentity> none;
    writeFile(dir.path() / "elsewhere", std::string("keep"));
    const auto record = setRecordBeside(dir.path() / "a-1.png", none);
    std::filesystem::create_symlink(dir.path() / "elsewhere", record);
    // The time given lies an hour ahead, so the link is not spared merely for being new. No set is
    // finished, and the link stays.
    EXPECT_EQ(finishInterruptedSets(dir.path(), std::filesystem::file_time_type::clock::now() +
                                                    std::chrono::hours(1)),
              0);
    EXPECT_TRUE(std::filesystem::is_symlink(record));
}

TEST(ReplacementSetRecord, ASetIsKeptInOneDirectory) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "b");
    const FaultSeam noFaults;
    ReplacementSet set(noFaults);
    set.add(dir.path() / "a.png");
    // The file name is the same and only the directory differs. The first file added settles the
    // directory, since a record's names may not lead out of it.
    EXPECT_THROW(set.add(dir.path() / "b" / "a.png"), std::invalid_argument);
}

} // namespace
} // namespace varnok::test
