#pragma once
// Where drives A to D live when the command line names no directory for them:
// ${XDG_DATA_HOME:-$HOME/.local/share}/varnok/A to D.

#include <filesystem>
#include <optional>

#include "services/disks.hpp"

namespace varnok {

// The base data directory by the desktop rules: XDG_DATA_HOME when it is an absolute path,
// otherwise HOME/.local/share; nothing when neither is usable. Either argument may be null.
std::optional<std::filesystem::path> dataHome(const char* xdgDataHome, const char* home);

// The four drive directories under a data home: <dataHome>/varnok/A .. D.
DriveMap driveMapUnder(const std::filesystem::path& dataHome);

// The default map from this process's environment (no drives at all without a data home).
DriveMap defaultDriveMap();

// Creates the mapped directories that do not exist yet. A directory that cannot be created
// leaves its drive without a disk, which the first file operation on it reports (error 71).
void createDriveDirectories(const DriveMap& drives);

} // namespace varnok
