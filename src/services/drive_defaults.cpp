/*
 * Builds the four drive paths from two environment variables as plain path work;
 * createDriveDirectories alone touches the disk, and it passes over drives without a directory.
 */
#include "services/drive_defaults.hpp"

#include <cstdlib>
#include <system_error>

namespace varnok {

std::optional<std::filesystem::path> dataHome(const char* xdgDataHome, const char* home) {
    // A relative or empty value is not absolute, so it falls through to HOME as if it were unset.
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome);
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share";
    }
    return std::nullopt;
}

DriveMap driveMapUnder(const std::filesystem::path& base) {
    DriveMap drives;
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        // For i = 2 this gives base/varnok/C, the place of drive C.
        drives.directories[i] = base / "varnok" / std::string(1, static_cast<char>('A' + i));
    }
    return drives;
}

DriveMap defaultDriveMap() {
    const auto base = dataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return base ? driveMapUnder(*base) : DriveMap{};
}

void createDriveDirectories(const DriveMap& drives) {
    for (const auto& directory : drives.directories) {
        if (directory) {
            std::error_code ignored; // reported as a drive without a disk when it is used
            std::filesystem::create_directories(*directory, ignored);
        }
    }
}

} // namespace varnok
