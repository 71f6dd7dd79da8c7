#pragma once
// Where the pictures of an export go. Every output is checked before anything is written
// (services/picture_files.hpp), and the pictures of one export are put in place together, all
// or none even across a kill (services/replacement_set.hpp).

#include <cstdint>
#include <filesystem>
#include <span>

#include "services/file_replacement.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"
#include "services/replacement_set.hpp"

namespace varnok {

class PictureBatch {
  public:
    // The seam lets a test make a step of storing fail or stop the run there.
    explicit PictureBatch(FaultSeam seam = {});
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Writes the picture whole beside its output, not yet in place; a PictureOutputError names
    // the output and why it cannot be written. What was added before stays unseen until
    // putInPlace, and is removed when the batch ends without it.
    void add(const std::filesystem::path& output, const IndexedImage& picture);
    // The same for the bytes of a file of any format.
    void add(const std::filesystem::path& output, std::span<const std::uint8_t> bytes);
    // Puts every picture in place, each replacing any old file of its name.
    void putInPlace();

  private:
    FaultSeam seam_; // the replacements keep a reference to it
    ReplacementSet set_;
    std::filesystem::path first_; // named when the set fails as a whole
};

} // namespace varnok
