/*
 * Maps file names with a drive onto host directories and does the file work there: memory images
 * in one go, and one text file at a time, record by record. Names are parsed and looked up anew
 * for each operation, and a failure inside is rethrown with the file's place in its text. New
 * versions go through a replacement that counts only once committed, so a text file being written
 * must be closed to take effect.
 */
#include "services/disks.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "machine/failure.hpp"
#include "services/file_names.hpp"
#include "services/memory_image.hpp"
#include "services/os_errors.hpp"
#include "services/text_records.hpp"

namespace varnok {

namespace {

// Takes the error as an argument, so that a caller can save errno before other calls change it.
[[noreturn]] void failReading(int osError) {
    failWithOsError(diskErrorNumber(osError, DiskAccess::read), osError);
}

} // namespace

// The two bounds differ: a file whose size exceeds tooLong is refused before reading, while limit
// merely stops the reading, and the rest is left out without an error. The refused number is used
// for a wrong kind of file and for excess length; system errors get their own.
std::vector<std::uint8_t> readRegularFile(const std::filesystem::path& path, std::size_t limit,
                                          int refused, std::size_t tooLong) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before its kind could
    // be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        failReading(errno);
    }
    struct stat status {};
    // The check is made on the open descriptor, so what is checked is also what is read, even if
    // the path is changed meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw Failure(refused,
                      S_ISDIR(status.st_mode) ? "a directory, not a file" : "not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > tooLong) {
        ::close(fd);
        throw Failure(refused, "longer than " + std::to_string(tooLong) + " bytes");
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> chunk;
    while (bytes.size() < limit) {
        // The request shrinks near the end so that limit is never passed: with a limit of 100000,
        // a full first chunk of 65536 leaves 34464 to ask for.
        const ssize_t got = ::read(fd, chunk.data(), std::min(chunk.size(), limit - bytes.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            failReading(error);
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    ::close(fd);
    return bytes;
}

struct Disks::OpenFile {
    FileMode mode = FileMode::read;
    std::string name; // as the caller gave it, for failure details
    // Read mode: the whole file, and where reading has got to.
    std::vector<std::uint8_t> contents;
    // Filled only in read mode, after contents has been loaded.
    std::optional<RecordReader> reader;
    // Write mode: the new version, and the error that broke it, if a write failed.
    std::unique_ptr<FileReplacement> replacement;
    // Zero while all writes have succeeded; otherwise later writes fail with this number and
    // closing does not commit.
    int brokenBy = 0;
};

Disks::Disks(DriveMap drives) : drives_(std::move(drives)) {}

Disks::~Disks() = default; // an unclosed new version is dropped with it

// The drive is an index from 0, which is A. The directory is checked at every call, so one that
// vanishes during the run is reported as a drive that is not ready.
const std::filesystem::path& Disks::directoryOf(int drive) const {
    const auto& directory = drives_.directories[static_cast<std::size_t>(drive)];
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error)) {
        fail(err::diskNotReady);
    }
    return *directory;
}

std::filesystem::path Disks::pathForReading(std::string_view fileName) const {
    const FileName name = parseFileName(fileName, DiskAccess::read);
    const auto& directory = directoryOf(name.drive);
    // A directory of the name is found too, when no file is, so that reading refuses it as a
    // file of the wrong kind rather than saying that nothing is there.
    const auto found = findEntry(directory, name, true);
    if (found) {
        return *found;
    }
    const auto other = findEntry(directory, name, false);
    if (!other) {
        fail(err::fileNotFound);
    }
    return *other;
}

std::filesystem::path Disks::pathForWriting(std::string_view fileName) const {
    const FileName name = parseFileName(fileName, DiskAccess::write);
    const auto& directory = directoryOf(name.drive);
    // An existing file of the name in another case is the one replaced.
    return findEntry(directory, name, true).value_or(directory / name.onDisk());
}

// "VNK-ART.ABC on drive A (/home/u/A/VNK-ART.ABC)", or the name as given when it names none.
std::string Disks::placeOf(std::string_view fileName) const {
    // This runs while a failure is being described, so a name that cannot be parsed is quoted
    // rather than letting a second failure replace the first.
    try {
        const FileName name = parseFileName(fileName, DiskAccess::read);
        std::string place = name.stored() + " on drive " + static_cast<char>('A' + name.drive);
        // Read straight from the map, as directoryOf would throw for a drive that is not ready.
        if (const auto& directory = drives_.directories[static_cast<std::size_t>(name.drive)]) {
            place += " (" + (*directory / name.onDisk()).string() + ")";
        }
        return place;
    } catch (const Failure&) {
        return "\"" + std::string(fileName) + "\"";
    }
}

// Runs the call and passes its result on. A Failure leaves with the same error number and system
// error, but with the place added to its text; other exceptions pass unchanged. Nesting it for one
// file would add the place twice.
template <typename Call>
auto Disks::concerning(std::string_view fileName, Call&& call) const -> decltype(call()) {
    try {
        return call();
    } catch (const Failure& failure) {
        throw Failure(failure.errorNumber(), describeFailure(placeOf(fileName), failure),
                      failure.osError());
    }
}

void Disks::saveMemoryImage(std::string_view fileName, std::span<const std::uint8_t> bytes,
                            std::uint16_t offsetWord) {
    concerning(fileName, [&] {
        // Encoded before the replacement is opened, so a failure in encoding touches no file.
        const std::vector<std::uint8_t> file = encodeMemoryImage(bytes, offsetWord);
        FileReplacement replacement(pathForWriting(fileName), faultSeam_);
        replacement.write(file);
        replacement.commit();
    });
}

std::size_t Disks::loadMemoryImage(std::string_view fileName, std::span<std::uint8_t> destination) {
    return concerning(fileName, [&] {
        const std::vector<std::uint8_t> file =
            readRegularFile(pathForReading(fileName), memoryImageHeaderSize + memoryImageMaxLength,
                            err::badFileMode);
        return decodeMemoryImage(file, destination);
    });
}

// Gives the existing file a second name by a hard link; the first name stays and no bytes are
// copied. Returns the new path, or nothing when there is no such file.
std::optional<std::filesystem::path> Disks::keepAside(std::string_view fileName,
                                                      std::string_view suffix) {
    return concerning(fileName, [&]() -> std::optional<std::filesystem::path> {
        const FileName name = parseFileName(fileName, DiskAccess::read);
        const auto found = findEntry(directoryOf(name.drive), name, true);
        if (!found) {
            return std::nullopt;
        }
        // With the suffix ".old", A.ABC is kept as A.ABC.old, then A.ABC.old.2, and so on to the
        // first free name.
        for (int number = 1;; ++number) {
            std::filesystem::path kept = *found;
            kept += std::string(suffix) + (number == 1 ? "" : "." + std::to_string(number));
            // The link call fails on a name that is taken, so no earlier copy is overwritten and
            // no separate test is needed.
            if (::link(found->c_str(), kept.c_str()) == 0) {
                return kept;
            }
            if (errno != EEXIST) {
                failWithOsError(diskErrorNumber(errno, DiskAccess::write), errno);
            }
        }
    });
}

void Disks::openTextFile(std::string_view fileName, FileMode mode) {
    // Outside the wrapper below, so that a failed commit of the previous file is reported under
    // that file's name; the new one is then not opened.
    closeFile(textFileNumber);
    concerning(fileName, [&] {
        auto file = std::make_unique<OpenFile>();
        file->mode = mode;
        file->name = std::string(fileName);
        if (mode == FileMode::read) {
            file->contents = readRegularFile(pathForReading(fileName), textFileLimit,
                                             err::inputPastEnd, textFileLimit);
            file->reader.emplace(file->contents);
        } else {
            file->replacement =
                std::make_unique<FileReplacement>(pathForWriting(fileName), faultSeam_);
        }
        // Set last: when opening fails, no text file is left open.
        textFile_ = std::move(file);
    });
}

void Disks::writeRecord(std::span<const Value> values) {
    const std::string name = textFile_ ? textFile_->name : std::string();
    concerning(name, [&] { writeOpenRecord(values); });
}

void Disks::writeOpenRecord(std::span<const Value> values) {
    if (!textFile_) {
        fail(err::badFileNumber);
    }
    if (textFile_->mode != FileMode::write) {
        fail(err::badFileMode);
    }
    if (textFile_->brokenBy != 0) {
        fail(textFile_->brokenBy);
    }
    // Formatting is inside the try as well, so a record that cannot be formatted also breaks the
    // file.
    try {
        textFile_->replacement->write(formatRecord(values));
    } catch (const Failure& failure) {
        textFile_->brokenBy = failure.errorNumber();
        throw;
    }
}

Value Disks::readValue(ValueKind kind) {
    const std::string name = textFile_ ? textFile_->name : std::string();
    return concerning(name, [&] { return readOpenValue(kind); });
}

Value Disks::readOpenValue(ValueKind kind) {
    if (!textFile_) {
        fail(err::badFileNumber);
    }
    if (textFile_->mode != FileMode::read) {
        fail(err::badFileMode);
    }
    return textFile_->reader->read(kind);
}

// Values are taken one by one, so a failure midway discards those already read, and the reader
// does not go back to the start of the record.
std::vector<Value> Disks::readRecord(std::span<const ValueKind> kinds) {
    std::vector<Value> values;
    for (ValueKind kind : kinds) {
        values.push_back(readValue(kind));
    }
    return values;
}

void Disks::closeFile(int number) {
    if (number != 1 || !textFile_) {
        return;
    }
    // Moved out before the commit, so the file counts as closed even when the commit throws, and
    // the next open does not try it again.
    const std::unique_ptr<OpenFile> file = std::move(textFile_);
    // A version broken by a failed write is dropped here without a further error, as the write has
    // already reported it.
    if (file->mode == FileMode::write && file->brokenBy == 0) {
        concerning(file->name, [&] { file->replacement->commit(); });
    }
}

// Needed before destruction if a file being written is to be kept, since the destructor commits
// nothing.
void Disks::closeAllFiles() {
    closeFile(textFileNumber);
}

} // namespace varnok
