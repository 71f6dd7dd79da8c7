#pragma once
// Where the session's recovery file lives and how it is stored: always whole (a temporary file
// renamed over the old one), in a directory only its owner can read, and at most as often as
// the interval allows. What goes into the file is the storage layer's business.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "services/file_replacement.hpp"

namespace varnok {

// A recovery file that cannot be read or written; the message says which and why.
class RecoveryFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The state directory by the desktop rules: XDG_STATE_HOME when it is an absolute path,
// otherwise HOME/.local/state, each with varnok/ below it; nothing when neither is usable.
std::optional<std::filesystem::path> stateDirectory(const char* xdgStateHome, const char* home);

// The compressed pieces of the session last written, so that the next write compresses only
// those that changed; filled and read by the storage layer, which knows the file's format.
struct PackedPieces {
    struct Piece {
        std::vector<std::uint8_t> packed; // raw deflate, ending on a byte boundary
        std::uint32_t crc = 0;            // CRC-32 and Adler-32 of the piece's data
        std::uint32_t adler = 0;
    };
    std::vector<std::uint8_t> data; // what the pieces were made of
    std::vector<Piece> pieces;
    Piece zeros; // a whole piece of zeros, once made
    bool zerosMade = false;
};

// What the keeper of the recovery file remembers from one call to the next.
struct RecoveryProgress {
    // What the session last written depended on, or the session as the editor began it: the
    // storage layer's short version of it, to tell whether there is anything new to write.
    std::optional<std::vector<std::uint8_t>> lastData;
    bool written = false;     // this run has written the file
    bool recovered = false;   // this run took up the session in the file
    bool endedByExit = false; // the file now says that the run ended through F10
    bool troubleReported = false;
    PackedPieces packed;
};

class RecoveryFile {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* fileName = "session.vnkr";
    // Far larger than any session file; a bigger file is not one.
    static constexpr std::size_t sizeLimit = 4 << 20;

    // Keeps no file: every write is dropped, nothing is ever read.
    RecoveryFile() = default;
    RecoveryFile(std::filesystem::path directory, Clock::duration interval);

    bool kept() const { return path_.has_value(); }
    // The file's path (only when kept).
    const std::filesystem::path& path() const { return *path_; }

    // The file's bytes, or nothing when there is no file. Throws RecoveryFileError when it
    // cannot be read, is not a regular file or is larger than sizeLimit.
    std::optional<std::vector<std::uint8_t>> read() const;
    // Stores the bytes whole, creating the directory when needed. Throws RecoveryFileError.
    void write(std::span<const std::uint8_t> bytes);

    // Removes the temporary files of writes that were cut short (a kill, a power cut) whose run
    // is gone; one that says no run, or a run of another boot, goes when older than the age.
    void removeStaleTemporaries(std::filesystem::file_time_type::duration age) const;

    // Whether the interval has passed since the last time this asked and said yes.
    bool due(Clock::time_point now);

    // A test seam: lets a test make the steps of storing the file fail.
    void setFaultSeam(FaultSeam seam) { faultSeam_ = std::move(seam); }

    RecoveryProgress progress;

  private:
    std::optional<std::filesystem::path> path_;
    Clock::duration interval_{};
    std::optional<Clock::time_point> lastDue_;
    FaultSeam faultSeam_;
};

} // namespace varnok
