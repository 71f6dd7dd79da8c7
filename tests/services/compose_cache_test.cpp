// The folder offered to the X library for its Compose cache: only where the user has none, by
// the desktop rules, and only a folder the library would take (the user's own, closed to others).

#include "services/compose_cache.hpp"

#include <sys/stat.h>

#include "services/disk_fixture.hpp"

namespace varnok::test {
namespace {

struct OfferCase {
    const char* what;
    // The rows below fill this in order: XCOMPOSECACHE, XDG_CACHE_HOME, the home folder, whether
    // ~/.compose-cache is there, and whether the run is root or has another's rights. A nullptr
    // stands for an unset variable, which is not the same as an empty one.
    ComposeCacheSetting setting;
    // Holds nullopt where nothing may be offered.
    std::optional<std::filesystem::path> offered;
};

TEST(ComposeCache, OfferedOnlyWhereTheUserHasNone) {
    const std::vector<OfferCase> cases = {
        {"the desktop's cache folder",
         {nullptr, "/x/cache", "/home/u", false, false},
         "/x/cache/varnok/compose"},
        {"a relative XDG_CACHE_HOME is ignored",
         {nullptr, "cache", "/home/u", false, false},
         "/home/u/.cache/varnok/compose"},
        {"no XDG_CACHE_HOME",
         {nullptr, nullptr, "/home/u", false, false},
         "/home/u/.cache/varnok/compose"},
        {"the user's XCOMPOSECACHE", {"/mine", "/x/cache", "/home/u", false, false}, std::nullopt},
        {"an empty XCOMPOSECACHE is still the user's",
         {"", "/x/cache", "/home/u", false, false},
         std::nullopt},
        {"the user's ~/.compose-cache",
         {nullptr, "/x/cache", "/home/u", true, false},
         std::nullopt},
        {"root or another's rights", {nullptr, "/x/cache", "/home/u", false, true}, std::nullopt},
        {"no usable home", {nullptr, nullptr, "", false, false}, std::nullopt},
        {"a relative home", {nullptr, nullptr, "home", false, false}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(composeCacheToOffer(c.setting), c.offered) << c.what;
    }
}

TEST(ComposeCache, PreparesAClosedFolderOfTheUsersAndRefusesAnOpenOne) {
    TempDir dir;
    const auto folder = dir.path() / "cache" / "varnok" / "compose";
    ASSERT_TRUE(prepareComposeCache(folder));
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries, so only the permissions are
    // compared.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(prepareComposeCache(folder)) << "a second start takes the folder it made";

    const auto open = dir.path() / "open";
    // The umask can take write bits away from a new directory, so the mode is set by a chmod of
    // its own afterwards.
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    EXPECT_FALSE(prepareComposeCache(open)) << "a folder others may write is refused";

    // The inner block closes the stream, so the file is complete on disk before the call looks at
    // it.
    const auto file = dir.path() / "file";
    { std::ofstream{file} << "x"; }
    EXPECT_FALSE(prepareComposeCache(file)) << "a file in the folder's place";
    const auto link = dir.path() / "link";
    // The link leads to the very folder accepted above, so a refusal can only come from the link
    // itself, not from the mode or owner of its target.
    std::filesystem::create_directory_symlink(folder, link);
    EXPECT_FALSE(prepareComposeCache(link)) << "a link in the folder's place";
}

} // namespace
} // namespace varnok::test
