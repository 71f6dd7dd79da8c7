#pragma once
// The data drives A to D, the two file formats built on them (memory-image files and text record
// files) and the directory listing. A file name is the drive answer, ":" and the name proper
// (rules in file_names.hpp). Every file is stored through a complete new version that replaces
// the old one only when it is whole (file_replacement.hpp), so a failed write loses nothing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/screen.hpp"
#include "machine/values.hpp"
#include "services/file_replacement.hpp"

namespace varnok {

// Where each drive letter's files live; a drive without a directory is a drive without a disk.
struct DriveMap {
    std::array<std::optional<std::filesystem::path>, 4> directories; // A, B, C, D
};

enum class FileMode { read, write };

// The number of the one text record file; closeFile takes it.
inline constexpr int textFileNumber = 1;

// The file's bytes, at most limit of them. The open never waits on a special file (a named pipe
// without a writer), and anything but a regular file is refused with the number its format's
// reader gives for a file it cannot use (a device or a pipe may never end); so is a file longer
// than tooLong. A failed open or read fails with the disk error of the system's error.
std::vector<std::uint8_t> readRegularFile(const std::filesystem::path& path, std::size_t limit,
                                          int refused, std::size_t tooLong = SIZE_MAX);

class Disks {
  public:
    explicit Disks(DriveMap drives);

    const DriveMap& drives() const { return drives_; }

    // Creates or replaces the file: header (the caller's offset word, length word = size of
    // bytes, at most 65,535) and the bytes.
    void saveMemoryImage(std::string_view fileName, std::span<const std::uint8_t> bytes,
                         std::uint16_t offsetWord);
    // Copies the header's number of data bytes to the start of destination, never past its end.
    // Returns the number of bytes copied.
    std::size_t loadMemoryImage(std::string_view fileName, std::span<std::uint8_t> destination);

    // Keeps the file under its own name with `suffix` added (".2", ".3", ... after that when the
    // name is taken), as a second name of the same file, so that replacing it later loses
    // nothing. Returns the kept file's path, or nothing when there is no such file. A name with
    // two dots is never listed or opened by the program.
    std::optional<std::filesystem::path> keepAside(std::string_view fileName,
                                                   std::string_view suffix);

    // Text record files use file number 1. Opening it again closes the file open before. A file
    // opened for writing replaces the old one when it is closed; after a failed write, closing
    // drops the new version and keeps the old file.
    void openTextFile(std::string_view fileName, FileMode mode);
    void writeRecord(std::span<const Value> values);
    std::vector<Value> readRecord(std::span<const ValueKind> kinds);
    // One value of the record being read; a caller that keeps each value as it comes keeps those
    // read before a failure.
    Value readValue(ValueKind kind);
    void closeFile(int number);
    void closeAllFiles();
    bool isTextFileOpen() const { return textFile_ != nullptr; }

    // Writes the listing of the names matching pattern (drive + ":" + name with * and ?) at the
    // text cursor.
    void listDirectory(Screen& screen, std::string_view pattern);

    // A test seam: lets a test make the steps of storing a file fail.
    void setFaultSeam(FaultSeam seam) { faultSeam_ = std::move(seam); }

    ~Disks();
    Disks(const Disks&) = delete;
    Disks& operator=(const Disks&) = delete;

    // A text record file is a few hundred bytes; a longer one (or anything but a regular file) is
    // refused as a record that ends too soon (62), and is never read whole.
    static constexpr std::size_t textFileLimit = 4096;

  private:
    struct OpenFile;
    // Failures of call get what they concern: the file, its drive and its path.
    template <typename Call>
    auto concerning(std::string_view fileName, Call&& call) const -> decltype(call());
    std::string placeOf(std::string_view fileName) const;
    void writeOpenRecord(std::span<const Value> values);
    Value readOpenValue(ValueKind kind);
    // The directory of a drive; a drive without one fails with 71.
    const std::filesystem::path& directoryOf(int drive) const;
    std::filesystem::path pathForReading(std::string_view fileName) const;
    std::filesystem::path pathForWriting(std::string_view fileName) const;

    DriveMap drives_;
    FaultSeam faultSeam_;
    std::unique_ptr<OpenFile> textFile_;
};

} // namespace varnok
