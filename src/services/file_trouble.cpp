/*
 * Builds the one line that tells a user why a file on a drive could not be used.
 * explainFileTrouble tests the causes from the outside in: an unparsable drive answer, a drive
 * with no directory, a path that is a file, a path that does not exist, and last the error number
 * itself. The first cause that holds gives the whole message, so later steps rely on the earlier
 * ones having passed.
 */
#include "services/file_trouble.hpp"

#include <system_error>

#include "machine/failure.hpp"
#include "services/file_names.hpp"

namespace varnok {

namespace {

std::string driveName(int drive) {
    // The sum is an int and the cast makes it a letter again: drive 2 gives "drive C".
    return std::string("drive ") + static_cast<char>('A' + drive);
}

std::string driveOption(int drive) {
    return std::string("--drive ") + static_cast<char>('A' + drive) + "=DIR";
}

std::string fix(FileRemedy remedy, int drive, const std::filesystem::path& directory) {
    if (remedy == FileRemedy::glyphFiles) {
        return "varnok --glyph-files " + directory.string() + " writes the glyph files there, or " +
               driveOption(drive) + " names a directory that holds them";
    }
    return driveOption(drive) + " names a directory that can be written";
}

// The phrases end in "in" because the caller puts the drive and its directory right after them.
std::string_view problem(int errorNumber) {
    switch (errorNumber) {
    case err::fileNotFound:
        return "is not in";
    case err::badFileMode:
        return "is damaged or not a glyph file, in";
    case err::permissionDenied:
        return "cannot be written (write-protected) in";
    case err::diskFull:
        return "cannot be written (disk full) in";
    default:
        return "could not be used, in";
    }
}

} // namespace

std::string explainFileTrouble(const DriveMap& drives, std::string_view fileName, int errorNumber,
                               FileRemedy remedy) {
    // Without a colon, find gives npos and substr keeps the whole text; "E:X" gives "E".
    const std::string_view answer = fileName.substr(0, fileName.find(':'));
    FileName name;
    try {
        name = parseFileName(fileName, DiskAccess::read);
    } catch (const Failure&) {
        return "the drive answer \"" + std::string(answer) +
               "\" names no drive: the drives are A to D (--drive L=DIR sets one up)";
    }
    const std::string file = name.stored();
    const auto& directory = drives.directories[static_cast<std::size_t>(name.drive)];
    // Must come before the tests below, which dereference the directory.
    if (!directory) {
        return driveName(name.drive) + " has no directory (no home directory to put it in); " +
               driveOption(name.drive) + " sets it up";
    }
    // With an error_code these queries answer false on failure instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists(*directory, ignored) &&
        !std::filesystem::is_directory(*directory, ignored)) {
        return driveName(name.drive) + " is " + directory->string() +
               ", which is a file, not a directory; " + driveOption(name.drive) +
               " names the directory that holds the drive's files";
    }
    if (!std::filesystem::is_directory(*directory, ignored)) {
        return driveName(name.drive) + " is " + directory->string() +
               ", which does not exist; create it, or " + driveOption(name.drive) +
               " names another directory";
    }
    return file + " " + std::string(problem(errorNumber)) + " " + driveName(name.drive) + " (" +
           directory->string() + ", error " + std::to_string(errorNumber) + "); " +
           fix(remedy, name.drive, *directory);
}

} // namespace varnok
