#pragma once
// Where the pictures of an export go. Every output is checked before anything is written, and
// the pictures of one export are put in place together, so an export writes all of them or
// none, and never a file it reads or one that holds something other than a picture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "services/file_replacement.hpp"
#include "services/png_image.hpp"

namespace varnok {

// The kinds of file an export writes.
enum class PictureFormat { png, pdf, svg };

// Refuses, with a PictureInputError that names the file and why, an output that is one of the
// inputs (the same file under any name or link: device and inode are compared), a directory, or
// an existing file that is not a file of the format (a PNG picture, a PDF or an SVG document).
void checkPictureOutput(const std::filesystem::path& output,
                        std::span<const std::filesystem::path> inputs,
                        PictureFormat format = PictureFormat::png);

class PictureBatch {
  public:
    PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;
    ~PictureBatch();

    // Writes the picture whole beside its output, not yet in place; a PictureInputError names
    // the output and why it cannot be written. What was added before stays unseen until
    // putInPlace, and is removed when the batch ends without it.
    void add(const std::filesystem::path& output, const IndexedImage& picture);
    // The same for the bytes of a file of any format.
    void add(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);
    // Puts every picture in place, each replacing any old file of its name.
    void putInPlace();

  private:
    struct Entry;
    FaultSeam seam_; // the replacements keep a reference to it
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace varnok
