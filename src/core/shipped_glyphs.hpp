#pragma once
// The lower-half glyph files that ship inside the program, one per glyph set (E and G).

#include <cstdint>
#include <filesystem>
#include <span>

namespace varnok {

// The complete file (header and data) of the lower half of set 'E' or 'G' (either case); empty
// for any other letter.
std::span<const std::uint8_t> shippedLowerGlyphFile(char setLetter);
// Writes VNK-CHR.DAE and VNK-CHR.DAG into the directory, creating it if need be and replacing
// files of those names. Throws std::runtime_error when a file cannot be written.
void writeShippedGlyphFiles(const std::filesystem::path& directory);
// Whether the directory holds a lower glyph file: VNK-CHR.DAE or VNK-CHR.DAG in any case.
bool holdsLowerGlyphFile(const std::filesystem::path& directory);
// Writes both shipped files when the directory holds no lower glyph file yet (VNK-CHR.DAE or
// VNK-CHR.DAG in any case of letters); a directory that holds one is left as it is.
void installShippedGlyphFilesIfMissing(const std::filesystem::path& directory);

} // namespace varnok
