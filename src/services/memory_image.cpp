/*
 * Turns data bytes into a memory-image file and back. encodeMemoryImage writes the header and the
 * data in one buffer; decodeMemoryImage takes the stated length from memoryImageLength and copies
 * only what is both present and has room.
 */
#include "services/memory_image.hpp"

#include <algorithm>

#include "machine/failure.hpp"

namespace varnok {

namespace {
void putWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}
} // namespace

std::vector<std::uint8_t> encodeMemoryImage(std::span<const std::uint8_t> bytes,
                                            std::uint16_t offsetWord) {
    // Must precede the cast to 16 bits below, where 65,536 bytes would be stated as 0.
    if (bytes.size() > memoryImageMaxLength) {
        fail(err::illegalFunctionCall);
    }
    std::vector<std::uint8_t> file;
    file.reserve(memoryImageHeaderSize + bytes.size());
    file.push_back(memoryImageMark);
    putWord(file, memoryImageSegment);
    putWord(file, offsetWord);
    putWord(file, static_cast<std::uint16_t>(bytes.size()));
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

std::size_t memoryImageLength(std::span<const std::uint8_t> header) {
    // The length follows the mark at 0, the segment at 1 and the offset at 3: bytes 0x10, 0x02
    // give 528.
    return static_cast<std::size_t>(header[5]) | static_cast<std::size_t>(header[6]) << 8;
}

std::size_t decodeMemoryImage(std::span<const std::uint8_t> file,
                              std::span<std::uint8_t> destination) {
    if (file.size() < memoryImageHeaderSize || file[0] != memoryImageMark) {
        fail(err::badFileMode);
    }
    const std::size_t stated = memoryImageLength(file);
    // The size check above keeps this subtraction from wrapping. With 100 bytes stated, a 57-byte
    // file and room for 30, present is 50 and copied is 30.
    const std::size_t present = std::min(stated, file.size() - memoryImageHeaderSize);
    const std::size_t copied = std::min(present, destination.size());
    std::copy_n(file.begin() + memoryImageHeaderSize, copied, destination.begin());
    // Tests present, not copied: a short file fails, a small destination does not.
    if (present < stated) {
        fail(err::badFileMode);
    }
    return copied;
}

} // namespace varnok
