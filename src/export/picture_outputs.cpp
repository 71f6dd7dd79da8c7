/*
 * Gathers the pictures of one export in a replacement set: each add writes and completes a file,
 * and putInPlace, called last, swaps them in. A Failure from storing leaves as a
 * PictureOutputError.
 */
#include "export/picture_outputs.hpp"

#include "machine/failure.hpp"

namespace varnok {

// set_ is given the member, not the moved-from parameter. seam_ is declared before set_, so it is
// built first and outlives it.
PictureBatch::PictureBatch(FaultSeam seam) : seam_(std::move(seam)), set_(seam_) {}

void PictureBatch::add(const std::filesystem::path& output, const IndexedImage& picture) {
    add(output, encodeIndexedPng(picture));
}

void PictureBatch::add(const std::filesystem::path& output, std::span<const std::uint8_t> bytes) {
    try {
        if (first_.empty()) {
            first_ = output;
        }
        FileReplacement& file = set_.add(output);
        file.write(bytes);
        file.complete();
    } catch (const Failure& failure) {
        throw PictureOutputError(output, PictureOutputError::Kind::notWritten,
                                 storeFailureReason(failure.errorNumber()));
    }
}

void PictureBatch::putInPlace() {
    try {
        set_.putInPlace();
    } catch (const Failure& failure) {
        // The record names the rest: the next export here, or the next start, finishes them.
        throw PictureOutputError(first_, PictureOutputError::Kind::notWritten,
                                 storeFailureReason(failure.errorNumber()) +
                                     " while the set was put in place");
    }
}

} // namespace varnok
