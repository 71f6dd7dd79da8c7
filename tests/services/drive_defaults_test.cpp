/*
 * Checks where the drives' directories go by default and how they are made. dataHome picks the
 * base folder from two environment values, driveMapUnder lays the drives out below it, and
 * createDriveDirectories makes them on disk.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "services/drive_defaults.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {
namespace {

TEST(DriveDefaults, DataHomeFollowsTheDesktopRules) {
    EXPECT_EQ(dataHome("/data", "/home/u"), std::filesystem::path("/data"));
    EXPECT_EQ(dataHome(nullptr, "/home/u"), std::filesystem::path("/home/u/.local/share"));
    EXPECT_EQ(dataHome("", "/home/u"), std::filesystem::path("/home/u/.local/share"));
    // A relative value counts as unset, so the home folder decides.
    EXPECT_EQ(dataHome("relative/dir", "/home/u"), std::filesystem::path("/home/u/.local/share"));
    EXPECT_EQ(dataHome(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(dataHome(nullptr, ""), std::nullopt);
}

TEST(DriveDefaults, FourDrivesUnderTheDataHomeAreCreated) {
    TempDir home;
    const DriveMap drives = driveMapUnder(home.path());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drives.directories[i], home.path() / "varnok" / std::string(1, char('A' + i)));
    }
    createDriveDirectories(drives);
    createDriveDirectories(drives); // existing ones are fine
    for (const auto& directory : drives.directories) {
        EXPECT_TRUE(std::filesystem::is_directory(*directory));
    }
}

TEST(DriveDefaults, ADirectoryThatCannotBeCreatedLeavesTheDriveWithoutADisk) {
    TempDir home;
    // Only drive B gets a directory here; the other entries stay empty and must be passed over.
    DriveMap drives;
    drives.directories[1] = home.path() / "varnok" / "B";
    { std::ofstream blocker(home.path() / "varnok"); }
    // A plain file sits where the parent folder should be, so creation fails; the call must still
    // return without throwing.
    createDriveDirectories(drives);
    EXPECT_FALSE(std::filesystem::exists(*drives.directories[1]));
}

} // namespace
} // namespace varnok::test
