#pragma once
// The lower-half glyph files that ship inside the program, one per glyph set (E and G).

#include <cstdint>
#include <filesystem>
#include <span>

namespace varnok {

// The complete file (header and data) of the lower half of set 'E' or 'G'.
std::span<const std::uint8_t> shippedLowerGlyphFile(char setLetter);
// Writes VNK-CHR.DAE and VNK-CHR.DAG into the directory.
void writeShippedGlyphFiles(const std::filesystem::path& directory);
// Puts the shipped files into the directory when it holds no lower glyph file yet.
void installShippedGlyphFilesIfMissing(const std::filesystem::path& directory);

} // namespace varnok
