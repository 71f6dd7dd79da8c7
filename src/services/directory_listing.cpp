// The directory listing of a drive, written through the text output at the text cursor.
//
// The first line shows the drive as its own root ("A:\"): the mapped directory is the whole
// drive. Only names this system can open are listed (8.3 names without forbidden characters),
// in upper case as lookups see them, sorted by name.

#include <algorithm>
#include <sys/statvfs.h>
#include <system_error>

#include "machine/failure.hpp"
#include "services/disks.hpp"
#include "services/file_names.hpp"
#include "services/os_errors.hpp"

namespace varnok {

namespace {

constexpr int entryWidth = 18;

struct ListingEntry {
    FileName name;
    bool isDirectory = false;
};

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Name padded to eight, dot and extension padded to four, then six blanks or "<DIR> ".
std::string entryText(const ListingEntry& entry) {
    return padded(entry.name.base, 8) + padded("." + entry.name.extension, 4) +
           (entry.isDirectory ? "<DIR> " : "      ");
}

std::vector<ListingEntry> matchingEntries(const std::filesystem::path& directory,
                                          const FilePattern& pattern) {
    std::vector<ListingEntry> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = storedEntryName(it->path().filename().string());
        if (name && matchesPattern(pattern, *name)) {
            std::error_code statusError;
            entries.push_back({*name, std::filesystem::is_directory(it->path(), statusError)});
        }
    }
    if (error) {
        fail(diskErrorNumber(error.value(), DiskAccess::read));
    }
    std::sort(entries.begin(), entries.end(), [](const ListingEntry& a, const ListingEntry& b) {
        return a.name.stored() < b.name.stored();
    });
    return entries;
}

unsigned long long freeBytes(const std::filesystem::path& directory) {
    struct statvfs disk {};
    if (::statvfs(directory.c_str(), &disk) != 0) {
        fail(diskErrorNumber(errno, DiskAccess::read));
    }
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
}

// The cursor column counted from 0; a character in the last column leaves it past the line.
int cursorColumn(const Screen& screen) {
    return screen.wrapPending ? screen.columns() : screen.textColumn - 1;
}

} // namespace

void Disks::listDirectory(Screen& screen, std::string_view pattern) {
    const FilePattern filePattern = parseFilePattern(pattern);
    const std::filesystem::path& directory = directoryOf(filePattern.drive);
    const std::vector<ListingEntry> entries = matchingEntries(directory, filePattern);
    const unsigned long long free = freeBytes(directory);

    printText(screen, std::string(1, static_cast<char>('A' + filePattern.drive)) + ":\\", true);
    if (entries.empty()) {
        fail(err::fileNotFound);
    }
    for (const ListingEntry& entry : entries) {
        printText(screen, entryText(entry), false);
        if (cursorColumn(screen) + entryWidth >= screen.columns()) {
            printText(screen, "", true);
        }
    }
    printText(screen, "", true);
    printText(screen, " " + std::to_string(free) + " Bytes free", false);
}

} // namespace varnok
