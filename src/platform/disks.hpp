#pragma once
// The data drives A to D, the two file formats built on them (memory-image files and text record
// files) and the directory listing. A file name is the drive answer, ":" and the name proper.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.hpp"
#include "platform/values.hpp"

namespace varnok {

// Where each drive letter's files live; a drive without a directory is a drive without a disk.
struct DriveMap {
    std::array<std::optional<std::filesystem::path>, 4> directories; // A, B, C, D
};

enum class FileMode { read, write };

class Disks {
  public:
    explicit Disks(DriveMap drives);

    const DriveMap& drives() const { return drives_; }

    void saveMemoryImage(std::string_view fileName, std::span<const std::uint8_t> bytes,
                         std::uint16_t offsetWord);
    // Copies the header's number of data bytes to the start of destination, never past its end.
    // Returns the number of bytes copied.
    std::size_t loadMemoryImage(std::string_view fileName, std::span<std::uint8_t> destination);

    // Text record files use file number 1.
    void openTextFile(std::string_view fileName, FileMode mode);
    void writeRecord(std::span<const Value> values);
    std::vector<Value> readRecord(std::span<const ValueKind> kinds);
    void closeFile(int number);
    void closeAllFiles();

    void listDirectory(Screen& screen, std::string_view pattern);

    ~Disks();
    Disks(const Disks&) = delete;
    Disks& operator=(const Disks&) = delete;

  private:
    struct OpenFile;
    DriveMap drives_;
    std::unique_ptr<OpenFile> textFile_;
};

} // namespace varnok
