/*
 * Keeps the session's bytes in one file under a state directory and gives them back. An object
 * built without a directory has no path: reading then yields nothing and writing returns at once.
 * Reading checks the opened file before it allocates the buffer, and writing goes through a
 * FileReplacement, whose Failure becomes a RecoveryFileError that names the path. The pacing by
 * due() stands apart: write() does not consult it, so the interval holds only if the caller asks
 * first.
 */
#include "services/recovery_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/failure.hpp"

namespace varnok {

namespace {

std::string reason(int osError) {
    return std::strerror(osError);
}

} // namespace

std::optional<std::filesystem::path> stateDirectory(const char* xdgStateHome, const char* home) {
    // A relative value such as "state" is passed over, not joined to anything: with a home of
    // /home/u the result is then /home/u/.local/state/varnok.
    if (xdgStateHome != nullptr && std::filesystem::path(xdgStateHome).is_absolute()) {
        return std::filesystem::path(xdgStateHome) / "varnok";
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "state" / "varnok";
    }
    return std::nullopt;
}

RecoveryFile::RecoveryFile(std::filesystem::path directory, Clock::duration interval)
    : path_(std::move(directory) / fileName), interval_(interval) {}

std::optional<std::vector<std::uint8_t>> RecoveryFile::read() const {
    if (!path_) {
        return std::nullopt;
    }
    // Never blocks on a special file and never follows a link.
    const int fd = ::open(path_->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw RecoveryFileError(path_->string() + " cannot be read: " + reason(errno));
    }
    struct stat info {};
    // Asked of the open descriptor, so the file checked is the file read even if the name is
    // replaced meanwhile. The size is bounded before it sizes the buffer; a file of exactly
    // 4194304 bytes still passes.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > sizeLimit) {
        ::close(fd);
        throw RecoveryFileError(path_->string() + " is not a recovery file of this program");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved before close(), which may overwrite errno; 0 stands for an early end of the
            // file.
            const int error = n < 0 ? errno : 0;
            ::close(fd);
            if (error != 0) {
                throw RecoveryFileError(path_->string() + " cannot be read: " + reason(error));
            }
            bytes.resize(got); // shrank while read: the check of its contents tells
            return bytes;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

void RecoveryFile::write(std::span<const std::uint8_t> bytes) {
    if (!path_) {
        return;
    }
    const std::filesystem::path directory = path_->parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        std::filesystem::create_directories(directory, error);
        if (error) {
            throw RecoveryFileError("the directory " + directory.string() +
                                    " cannot be made: " + error.message());
        }
        // The drawings of the session are the user's own.
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
    }
    try {
        FileReplacement replacement(*path_, faultSeam_);
        replacement.write(bytes);
        replacement.commit();
    } catch (const Failure& failure) {
        throw RecoveryFileError(path_->string() + " cannot be written: " +
                                std::string(errorText(failure.errorNumber())));
    }
}

void RecoveryFile::removeStaleTemporaries(std::filesystem::file_time_type::duration age) const {
    if (path_) {
        // The varnok:: is needed: inside the class the bare name finds this method and hides the
        // free function.
        varnok::removeStaleTemporaries(path_->parent_path(),
                                       std::filesystem::file_time_type::clock::now() - age,
                                       path_->filename().string());
    }
}

bool RecoveryFile::due(Clock::time_point now) {
    // The first call finds lastDue_ empty and says yes. With an interval of 10 s and a yes at 100
    // s, 109 s gets a no and 110 s a yes. A no leaves lastDue_ alone, so asking often does not put
    // off the next yes.
    if (lastDue_ && now - *lastDue_ < interval_) {
        return false;
    }
    lastDue_ = now;
    return true;
}

} // namespace varnok
