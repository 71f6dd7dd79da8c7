// What kills and cut-short writes leave behind: the hidden new versions of saves, and the
// shipped glyph files written at a first start.

#include <chrono>

#include "core/shipped_glyphs.hpp"
#include "fault_fixture.hpp"
#include "platform/file_names.hpp"
#include "platform/file_replacement.hpp"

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
