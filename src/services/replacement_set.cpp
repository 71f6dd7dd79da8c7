/*
 * Puts several new files in place as one unit by writing down the renames before making them.
 * putInPlace() completes the files that add() collected, commits a record, makes the renames and
 * at last unlinks the record. finishInterruptedSets() is the other half: it looks for records left
 * in a directory, reads the names back and makes the renames still open. The halves meet only in
 * the record's format, so a change to recordOf() needs its match in readRecord().
 */
#include "services/replacement_set.hpp"

#include <cerrno>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "machine/failure.hpp"
#include "services/leftover_files.hpp"
#include "services/os_errors.hpp"
#include "services/plain_io.hpp"

namespace varnok {

// Both are bare names; the set's directory is joined to them when the rename is made.
struct ReplacementSet::Rename {
    std::string from; // the new version's name
    std::string to;   // the file's own
};

using Rename = ReplacementSet::Rename;

namespace {

// The record: this line, then for each file its temporary's name and its own name, each ended
// by a NUL (no file name holds one). Names only: every file is in the record's directory.
constexpr std::string_view recordHeading = "varnok set of new files 1\n";
constexpr std::size_t longestRecord = 1 << 20;

std::string recordOf(const std::vector<Rename>& renames) {
    std::string text(recordHeading);
    for (const Rename& rename : renames) {
        // The NUL is added as a char, since a string literal would end at it. A rename of "a.new"
        // to "a" adds eight bytes: 5 + 1 + 1 + 1.
        text += rename.from + '\0' + rename.to + '\0';
    }
    return text;
}

// A name of a file in the directory itself, and a temporary of this program for it.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool isRenameOfOurs(const Rename& rename) {
    // The temporary's own name says which file it is for, and the record must agree, so a record
    // cannot move one file's new version over another file.
    const std::optional<LeftoverName> temporary = temporaryName(rename.from);
    return isPlainName(rename.from) && isPlainName(rename.to) && temporary &&
           temporary->target == rename.to;
}

// The renames the record lists, or nothing when it is not a whole record of ours.
std::optional<std::vector<Rename>> readRecord(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Tested before the read, so that a huge file under a record's name is not loaded.
    if (error || size > longestRecord) {
        return std::nullopt;
    }
    const std::optional<std::string> read = readWholeFile(path);
    if (!read || !read->starts_with(recordHeading)) {
        return std::nullopt;
    }
    const std::string& text = *read;
    std::vector<std::string> names;
    std::size_t at = recordHeading.size();
    for (std::size_t end = text.find('\0', at); end != std::string::npos;
         end = text.find('\0', at)) {
        names.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // After a whole record `at` stands just past the last NUL, at the end of the text. A last name
    // cut short has no NUL, leaves `at` before the end and voids the record, as does an odd count
    // of names.
    if (at != text.size() || names.empty() || names.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<Rename> renames;
    for (std::size_t i = 0; i < names.size(); i += 2) {
        renames.push_back({names[i], names[i + 1]});
        // One bad pair voids the whole record, so no rename is made from a partly good one.
        if (!isRenameOfOurs(renames.back())) {
            return std::nullopt;
        }
    }
    return renames;
}

bool isRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    // lstat looks at the name itself, so a symbolic link does not count as a regular file.
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The renames still to make: a new version gone from beside its file is in place already.
void finishSet(const std::filesystem::path& directory, const std::filesystem::path& record) {
    if (const std::optional<std::vector<Rename>> renames = readRecord(record)) {
        for (const Rename& rename : *renames) {
            const std::filesystem::path from = directory / rename.from;
            if (isRegularFile(from)) {
                ::rename(from.c_str(), (directory / rename.to).c_str());
            }
        }
        // The renames are synced before the record goes. With a single sync at the end, a power
        // cut could keep the removal and lose a rename, with nothing left to tell of it.
        syncDirectory(directory);
    }
    ::unlink(record.c_str());
    syncDirectory(directory);
}

[[noreturn]] void failWith(int osError) {
    failWithOsError(diskErrorNumber(osError, DiskAccess::write), osError);
}

} // namespace

ReplacementSet::ReplacementSet(const FaultSeam& seam) : seam_(seam) {}

ReplacementSet::~ReplacementSet() = default;

FileReplacement& ReplacementSet::add(const std::filesystem::path& target) {
    // The record holds names without a directory, so one directory must serve them all. Parents
    // are compared as written: "./a" after "a" is refused.
    if (!files_.empty() && target.parent_path() != files_.front()->target().parent_path()) {
        throw std::invalid_argument("a set of files is kept in one directory");
    }
    // The reference handed out outlasts later calls of add(), because a growing vector moves only
    // the pointers; it ends when putInPlace() clears the set.
    files_.push_back(std::make_unique<FileReplacement>(target, seam_));
    return *files_.back();
}

void ReplacementSet::putInPlace() {
    if (files_.size() < 2) {
        for (const auto& file : files_) {
            file->commit(); // one rename is all or none by itself
        }
        files_.clear();
        return;
    }
    const std::filesystem::path directory = files_.front()->target().parent_path();
    const std::filesystem::path record = setRecordBeside(files_.front()->target(), thisRun());
    std::vector<Rename> renames;
    for (const auto& file : files_) {
        // All files are completed before the record is written, because the record vouches for
        // each temporary it lists. An exception in this loop comes before any rename.
        file->complete();
        renames.push_back(
            {file->temporary().filename().string(), file->target().filename().string()});
    }
    FileReplacement recorded(record, seam_);
    recorded.write(recordOf(renames));
    recorded.commit();
    for (const auto& file : files_) {
        file->release(); // from here on, what is not in place is the next run's to finish
    }
    // `directory` and `renames` are copies, so the set can be emptied before the renames are made.
    files_.clear();
    makeRenames(directory, renames);
    // A fault here stops with all renames made and the record still present; finishing that set
    // later finds no temporaries and just removes the record.
    if (const int fault = faultAt(WriteStep::forget)) {
        failWith(fault);
    }
    ::unlink(record.c_str());
    syncDirectory(directory);
}

int ReplacementSet::faultAt(WriteStep step) const {
    return seam_ ? seam_(step) : 0;
}

void ReplacementSet::makeRenames(const std::filesystem::path& directory,
                                 const std::vector<Rename>& renames) const {
    for (const Rename& rename : renames) {
        // Asked once for each rename, so a seam that counts its calls can fail the second of
        // three: the first file is then new, and the record still lists the other two.
        if (const int fault = faultAt(WriteStep::replace)) {
            failWith(fault);
        }
        if (::rename((directory / rename.from).c_str(), (directory / rename.to).c_str()) != 0) {
            failWith(errno);
        }
    }
    syncDirectory(directory);
}

int finishInterruptedSets(const std::filesystem::path& directory,
                          std::filesystem::file_time_type before) {
    const std::optional<RunIdentity> self = thisRun();
    std::vector<std::filesystem::path> records;
    std::error_code error;
    // The records are gathered first and finished afterwards, because finishing renames and
    // unlinks in this same directory, and an iterator may or may not show such changes. A
    // directory that cannot be opened sets `error` and gives 0.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        const std::optional<LeftoverName> name = setRecordName(it->path().filename().string());
        if (name && it->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            isStale(*name, *it, before, self)) {
            records.push_back(it->path());
        }
    }
    for (const auto& record : records) {
        finishSet(directory, record);
    }
    return static_cast<int>(records.size());
}

} // namespace varnok
