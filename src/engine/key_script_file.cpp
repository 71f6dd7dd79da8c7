// Key script files: read straight from their descriptor. A regular file is checked whole and
// played from the events the check kept, a long one parsed again from where they end; anything
// else is read once, as it arrives.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/key_script.hpp"
#include "engine/key_script_kept.hpp"

namespace varnok {

namespace {

// How long a read waits for bytes before it does the duties of the wait again.
constexpr int dutyTimeoutMs = 250;
// The node build's file system has no poll() for the real system's descriptors: there the read
// does the waiting, without the duties.
#ifdef __EMSCRIPTEN__
constexpr bool pollsForBytes = false;
#else
constexpr bool pollsForBytes = true;
#endif

// Reads a descriptor; a read returns what has arrived, so a pipe's keys are not held back until
// a chunk is full. While nothing arrives, the duties run between waits for it.
class DescriptorReader : public ScriptBytes {
  public:
    explicit DescriptorReader(int fd) : fd_(fd) {}
    ~DescriptorReader() override { ::close(fd_); }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    // The system's error code of a failed read, or 0.
    int error() const { return error_; }

    void whileWaiting(std::function<void()> duties) { duties_ = std::move(duties); }

    // To a byte of the file (a regular file only).
    bool seek(std::uint64_t offset) {
        const auto to = static_cast<off_t>(offset);
        return ::lseek(fd_, to, SEEK_SET) == to;
    }

    std::size_t read(char* into, std::size_t room) override {
        for (;;) {
            if (!awaitBytes()) {
                return 0;
            }
            const ssize_t n = ::read(fd_, into, room);
            if (n > 0) {
                return static_cast<std::size_t>(n);
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                error_ = errno;
            }
            return 0;
        }
    }

  private:
    // Waits until a read would not block, doing the duties at each time-out; false when the
    // wait itself failed. Without duties the read does the waiting.
    bool awaitBytes() {
        while (pollsForBytes && duties_) {
            pollfd wanted{fd_, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, dutyTimeoutMs);
            if (ready > 0) {
                return true; // bytes, the end of the file, or an error the read will tell
            }
            if (ready < 0 && errno != EINTR) {
                error_ = errno;
                return false;
            }
            if (ready == 0) {
                duties_();
            }
        }
        return true;
    }

    int fd_;
    int error_ = 0;
    std::function<void()> duties_;
};

KeyScriptError unreadable(const std::filesystem::path& path, int osError) {
    return KeyScriptError(0, "cannot read " + path.string() + ": " + std::strerror(osError));
}

// The events of an open script file: first those its check kept, if any, then those parsed
// from the file where they end. A read that fails ends the script with an error, not silently.
class ScriptFile : public ScriptEvents {
  public:
    // A file played as it is read.
    ScriptFile(std::filesystem::path path, std::unique_ptr<DescriptorReader> reader)
        : path_(std::move(path)), reader_(std::move(reader)), events_(streamKeyScript(*reader_)) {}
    // A checked file, played from what its check kept.
    ScriptFile(std::filesystem::path path, std::unique_ptr<DescriptorReader> reader,
               KeptScript kept)
        : path_(std::move(path)), reader_(std::move(reader)), kept_(std::move(kept.events)),
          keptEvents_(kept_), rest_(kept.rest) {}

    std::optional<ScriptEvent> next() override {
        ScriptEvent event;
        return nextInto(event) ? std::optional<ScriptEvent>(std::move(event)) : std::nullopt;
    }
    bool nextInto(ScriptEvent& event) override {
        if (!events_ && keptEvents_.next(event)) {
            return true;
        }
        if (!events_ && !startTheRest()) {
            return false;
        }
        if (events_->nextInto(event)) {
            return true;
        }
        endOfEvents();
        return false;
    }
    void whileWaiting(std::function<void()> duties) override {
        reader_->whileWaiting(std::move(duties));
    }

  private:
    // Parses the file from where the kept events end; false when they were all of it.
    bool startTheRest() {
        if (!rest_) {
            return false;
        }
        std::vector<std::uint8_t>().swap(kept_); // played: their memory is the rest's
        if (!reader_->seek(rest_->offset)) {
            throw unreadable(path_, errno);
        }
        events_ = streamKeyScript(*reader_, *rest_);
        return true;
    }

    void endOfEvents() const {
        if (reader_->error() != 0) {
            throw unreadable(path_, reader_->error());
        }
    }

    std::filesystem::path path_;
    std::unique_ptr<DescriptorReader> reader_;
    std::vector<std::uint8_t> kept_;
    KeptEventReader keptEvents_{kept_}; // reads kept_, so it goes after it
    std::optional<ScriptPlace> rest_;
    std::unique_ptr<ScriptEvents> events_; // reads reader_, so it goes first
};

} // namespace

std::unique_ptr<ScriptEvents> openKeyScript(const std::filesystem::path& path,
                                            std::size_t keepBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw unreadable(path, errno);
    }
    auto reader = std::make_unique<DescriptorReader>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw unreadable(path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throw unreadable(path, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return std::make_unique<ScriptFile>(path, std::move(reader));
    }
    KeptScript kept =
        checkAndKeepKeyScript(*reader, keepBytes, static_cast<std::size_t>(info.st_size));
    if (reader->error() != 0) {
        throw unreadable(path, reader->error());
    }
    return std::make_unique<ScriptFile>(path, std::move(reader), std::move(kept));
}

} // namespace varnok
