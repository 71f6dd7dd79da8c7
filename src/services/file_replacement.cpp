/*
 * Writes a new version beside the target, flushes it and renames it over the old name; it also
 * clears away what dead runs left. A version takes any number of writes, then commit, or release
 * when the caller does the renaming. An open fd_ and a non-empty temporary_ record what discard
 * must undo, and failures after creation go through failWith, which discards before it throws.
 */
#include "services/file_replacement.hpp"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "machine/failure.hpp"
#include "services/leftover_files.hpp"
#include "services/os_errors.hpp"
#include "services/replacement_set.hpp"
#include "services/run_identity.hpp"

namespace varnok {

int removeStaleTemporaries(const std::filesystem::path& directory,
                           std::filesystem::file_time_type before, std::string_view onlyFor,
                           LeftoverNames which) {
    if (onlyFor.empty()) {
        finishInterruptedSets(directory, before); // their new versions are no leftovers
    }
    const std::optional<RunIdentity> self = thisRun();
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        const std::optional<LeftoverName> name = temporaryName(it->path().filename().string());
        // symlink_status does not follow links, so a link is left alone. The removal stands last:
        // it runs only when the other tests have passed.
        if (name && (onlyFor.empty() || name->target == onlyFor) &&
            (which == LeftoverNames::all || name->run) &&
            it->symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            isStale(*name, *it, before, self) && std::filesystem::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

FileReplacement::FileReplacement(std::filesystem::path target, const FaultSeam& seam)
    : target_(std::move(target)), seam_(seam) {
    struct stat old {};
    const bool oldExists = ::stat(target_.c_str(), &old) == 0;
    // Neither creating the temporary nor renaming it asks for write permission on the old file, so
    // without this test a file of mode 0444 would be replaced.
    if (oldExists && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0) {
        throw Failure(err::permissionDenied, "the file allows no writing");
    }
    if (const int fault = faultAt(WriteStep::create)) {
        failWith(fault);
    }
    std::random_device random;
    const std::optional<RunIdentity> run = thisRun();
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = temporaryBeside(target_, random(), run);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken leads to another try, with a new random number, 101 tries at
        // most.
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            // The path may be another's file, which discard would unlink if the name were still
            // set.
            temporary_.clear();
            failWith(errno);
        }
    }
    if (oldExists && S_ISREG(old.st_mode)) {
        ::fchmod(fd_, old.st_mode & 07777);
    }
}

FileReplacement::~FileReplacement() {
    discard();
}

// seam_ is a reference, so the seam given to the constructor must outlive this object.
int FileReplacement::faultAt(WriteStep step) const {
    return seam_ ? seam_(step) : 0;
}

void FileReplacement::failWith(int osError) {
    discard();
    failWithOsError(diskErrorNumber(osError, DiskAccess::write), osError);
}

void FileReplacement::write(std::span<const std::uint8_t> bytes) {
    if (const int fault = faultAt(WriteStep::write)) {
        failWith(fault);
    }
    // The system may take fewer bytes than asked: after 600 of 1000, the loop goes on with the
    // last 400.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failWith(written < 0 ? errno : ENOSPC); // nothing stored: the disk is full
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void FileReplacement::write(std::string_view text) {
    write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileReplacement::complete() {
    // Lets commit or release follow an explicit complete.
    if (fd_ < 0) {
        return;
    }
    if (const int fault = faultAt(WriteStep::sync)) {
        failWith(fault);
    }
    // Flushed before any rename, or a power cut could leave the target's name on missing data.
    if (::fsync(fd_) != 0) {
        failWith(errno);
    }
    const int closed = ::close(fd_);
    // Forgotten even when close failed, so that discard does not close a number that may be in use
    // again.
    fd_ = -1;
    if (closed != 0) {
        failWith(errno);
    }
}

void FileReplacement::commit() {
    complete();
    if (const int fault = faultAt(WriteStep::replace)) {
        failWith(fault);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failWith(errno);
    }
    // The temporary name is gone now; clearing it leaves the destructor nothing to unlink.
    temporary_.clear();
    syncDirectory(target_.parent_path());
}

std::filesystem::path FileReplacement::release() {
    complete();
    // Emptying temporary_ passes ownership to the caller, and the destructor leaves the file
    // alone.
    return std::exchange(temporary_, {});
}

void FileReplacement::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace varnok
