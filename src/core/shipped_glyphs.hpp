#pragma once
// The lower-half glyph files that ship inside the program, one per glyph set (E and G).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace varnok {

// The complete file (header and data) of the lower half of set 'E' or 'G' (either case); empty
// for any other letter.
std::span<const std::uint8_t> shippedLowerGlyphFile(char setLetter);
// Writes VNK-CHR.DAE and VNK-CHR.DAG into the directory, creating it if need be and replacing
// files of those names. Throws std::runtime_error when a file cannot be written.
void writeShippedGlyphFiles(const std::filesystem::path& directory);
// Whether the directory holds a lower glyph file: VNK-CHR.DAE or VNK-CHR.DAG in any case.
bool holdsLowerGlyphFile(const std::filesystem::path& directory);
// Writes each shipped file that the directory lacks (VNK-CHR.DAE or VNK-CHR.DAG, looked up in
// any case of letters); a file that is there is never touched.
void installShippedGlyphFilesIfMissing(const std::filesystem::path& directory);
// Writes a file whole (a new version renamed into place) when the directory holds no file of
// the name in any case of letters; one that is there is never touched. Throws
// std::runtime_error when the file cannot be written.
void installFileIfMissing(const std::filesystem::path& directory, const std::string& name,
                          std::span<const std::uint8_t> bytes);

} // namespace varnok
