#pragma once
// The memory-image file format: a 7-byte header (mark 0xFD, segment word, offset word, length
// word, all little-endian), then exactly length data bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnok {

inline constexpr std::uint8_t memoryImageMark = 0xFD;
inline constexpr std::size_t memoryImageHeaderSize = 7;
inline constexpr std::size_t memoryImageMaxLength = 65535;
// The segment word this program writes; readers never look at it.
inline constexpr std::uint16_t memoryImageSegment = 0;

// The whole file for these data bytes; more than 65,535 bytes fail with error 5.
std::vector<std::uint8_t> encodeMemoryImage(std::span<const std::uint8_t> bytes,
                                            std::uint16_t offsetWord);

// Copies the data of a file's bytes to the start of destination and returns how many were
// copied. Never writes past the destination: a longer data part is cut to it. A file shorter
// than the header or without the mark fails with 54 and copies nothing; a file holding fewer
// data bytes than its length word states copies those it holds, then fails with 54.
std::size_t decodeMemoryImage(std::span<const std::uint8_t> file,
                              std::span<std::uint8_t> destination);

// The number of data bytes the header of a file states (the file must hold a whole header).
std::size_t memoryImageLength(std::span<const std::uint8_t> header);

} // namespace varnok
