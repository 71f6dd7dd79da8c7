#pragma once
// File names as the user and the program give them: the drive answer, ":" and a name of at most
// eight characters, a dot and an extension of at most three. A name never leaves its drive's
// directory: path separators, names that are only dots and the forbidden characters fail with
// error 64 before anything is touched.
//
// Rules, in one place:
// - The drive is the text before the first colon, with any colons right after it (so a drive
//   answer of "A:" is part of the drive); only one letter A to D, either case, names a drive.
//   Anything else fails with 53 when reading and 71 when writing.
// - The name proper has at most one dot. The part before it must not be empty. Longer parts are
//   cut as the old systems did: the name to eight characters, the extension to three.
//   Trailing blanks of either part are dropped, as blank-padded names always compared equal.
// - Letters a to z become upper case; the name is looked up case-insensitively and created in
//   upper case.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/os_errors.hpp"

namespace varnok {

struct FileName {
    int drive = 0;         // 0..3 for A..D
    std::string base;      // 1..8 characters, upper case
    std::string extension; // 0..3 characters, upper case

    // The name in the program's code page: "BASE.EXT", or "BASE" with no extension.
    std::string stored() const;
    // The name as the file is called on disk: stored(), with every code above 127 written as the
    // UTF-8 of the character the code page shows for it, so that every name is valid UTF-8.
    std::string onDisk() const;
};

// Splits and checks driveLetter + ":" + name; fails as the rules above say.
FileName parseFileName(std::string_view fileName, DiskAccess access);

// A listing pattern: the same rules, with "*" (the rest of the part) and "?" (any one character)
// allowed. An empty name proper matches every name.
struct FilePattern {
    int drive = 0;
    std::array<char, 11> fields{}; // eight name and three extension positions, blank padded
};
FilePattern parseFilePattern(std::string_view pattern);

// A directory entry's name in the code page: UTF-8 of characters the code page has is read
// back to their codes; a name that is not valid UTF-8 (made by an older version) is taken byte
// for byte; nothing when it holds a character the code page lacks.
std::optional<std::string> codePageNameOf(std::string_view entry);

// The 8.3 form of a name found in a directory, or nothing when this system could not name it
// (too long, several dots, a forbidden character, a lower-case-only difference is fine).
std::optional<FileName> storedEntryName(std::string_view entry);

bool matchesPattern(const FilePattern& pattern, const FileName& name);

// A directory's entries whose names match the pattern, as listings show them: only names this
// system can open, sorted by their stored name. A directory that cannot be read sets `error`
// and gives what was read before.
struct DirectoryEntry {
    FileName name;
    bool isDirectory = false;
    std::uintmax_t size = 0; // of a file
    std::optional<std::filesystem::file_time_type> written;
};
std::vector<DirectoryEntry> matchingEntries(const std::filesystem::path& directory,
                                            const FilePattern& pattern, std::error_code& error);

// Looks the name up in the directory upper and lower case alike; directories are passed over
// when onlyFiles is set. Prefers the entry spelled in upper case, then the first by name.
std::optional<std::filesystem::path> findEntry(const std::filesystem::path& directory,
                                               const FileName& name, bool onlyFiles);

} // namespace varnok
