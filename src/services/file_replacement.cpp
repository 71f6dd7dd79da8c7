#include "services/file_replacement.hpp"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/failure.hpp"
#include "services/os_errors.hpp"
#include "services/run_identity.hpp"

namespace varnok {

namespace {

// A name that no listing shows and no typed name can reach: it starts with a dot. It says which
// run made it (when the system tells), so that a later start knows whether that run is gone.
std::filesystem::path temporaryBeside(const std::filesystem::path& target, unsigned number,
                                      const std::optional<RunIdentity>& run) {
    const std::string owner = run ? runTag(*run) + "." : std::string();
    return target.parent_path() /
           ("." + target.filename().string() + ".~" + owner + std::to_string(number));
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct TemporaryName {
    std::string target;             // the file name it was to replace
    std::optional<RunIdentity> run; // nothing for names of older versions, which say no run
};

// ".NAME.~digits" (older versions) or ".NAME.~RUN.digits", as temporaryBeside makes them.
std::optional<TemporaryName> temporaryName(const std::string& name) {
    const auto mark = name.rfind(".~");
    if (name.size() < 5 || name[0] != '.' || mark == std::string::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view suffix = std::string_view(name).substr(mark + 2);
    TemporaryName result{name.substr(1, mark - 1), std::nullopt};
    if (allDigits(suffix)) {
        return result;
    }
    const auto dot = suffix.rfind('.');
    if (dot == std::string_view::npos || !allDigits(suffix.substr(dot + 1))) {
        return std::nullopt;
    }
    result.run = parseRunTag(suffix.substr(0, dot));
    return result.run ? std::optional(result) : std::nullopt;
}

// A temporary whose run is gone goes whatever its age; one whose run goes on stays. Where
// that cannot be told (an older version's name, another boot or machine) the age decides.
bool isStale(const TemporaryName& name, const std::filesystem::directory_entry& entry,
             std::filesystem::file_time_type before, const std::optional<RunIdentity>& self) {
    if (name.run) {
        const RunState state = runState(*name.run, self);
        if (state != RunState::unknown) {
            return state == RunState::gone;
        }
    }
    std::error_code failed;
    const auto written = entry.last_write_time(failed);
    return !failed && written < before;
}

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is already done; a failure here only delays its durability
        ::close(fd);
    }
}

} // namespace

int removeStaleTemporaries(const std::filesystem::path& directory,
                           std::filesystem::file_time_type before, std::string_view onlyFor) {
    const std::optional<RunIdentity> self = thisRun();
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        const std::optional<TemporaryName> name = temporaryName(it->path().filename().string());
        if (name && (onlyFor.empty() || name->target == onlyFor) &&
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
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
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
    if (fd_ < 0) {
        return;
    }
    if (const int fault = faultAt(WriteStep::sync)) {
        failWith(fault);
    }
    if (::fsync(fd_) != 0) {
        failWith(errno);
    }
    const int closed = ::close(fd_);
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
    temporary_.clear();
    syncDirectory(target_.parent_path());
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
