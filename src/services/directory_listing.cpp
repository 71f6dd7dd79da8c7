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

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Name padded to eight, dot and extension padded to four, then six blanks or "<DIR> ".
std::string entryText(const DirectoryEntry& entry) {
    return padded(entry.name.base, 8) + padded("." + entry.name.extension, 4) +
           (entry.isDirectory ? "<DIR> " : "      ");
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

std::vector<DirectoryEntry> matchingEntries(const std::filesystem::path& directory,
                                            const FilePattern& pattern, std::error_code& error) {
    std::vector<DirectoryEntry> entries;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = storedEntryName(it->path().filename().string());
        if (!name || !matchesPattern(pattern, *name)) {
            continue;
        }
        std::error_code statusError;
        DirectoryEntry entry{*name, it->is_directory(statusError), 0, std::nullopt};
        if (!entry.isDirectory) {
            entry.size = it->file_size(statusError);
            const auto written = it->last_write_time(statusError);
            if (!statusError) {
                entry.written = written;
            }
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return a.name.stored() < b.name.stored();
    });
    return entries;
}

void Disks::listDirectory(Screen& screen, std::string_view pattern) {
    const FilePattern filePattern = parseFilePattern(pattern);
    const std::filesystem::path& directory = directoryOf(filePattern.drive);
    std::error_code error;
    const std::vector<DirectoryEntry> entries = matchingEntries(directory, filePattern, error);
    if (error) {
        fail(diskErrorNumber(error.value(), DiskAccess::read));
    }
    const unsigned long long free = freeBytes(directory);

    printText(screen, std::string(1, static_cast<char>('A' + filePattern.drive)) + ":\\", true);
    if (entries.empty()) {
        fail(err::fileNotFound);
    }
    for (const DirectoryEntry& entry : entries) {
        printText(screen, entryText(entry), false);
        if (cursorColumn(screen) + entryWidth >= screen.columns()) {
            printText(screen, "", true);
        }
    }
    printText(screen, "", true);
    printText(screen, " " + std::to_string(free) + " Bytes free", false);
}

} // namespace varnok
