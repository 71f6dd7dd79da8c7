#pragma once
// What the pictures of drawings are made from outside the editor: drawing files, drawing-set
// files and the glyph files of a drive (a directory), read with the program's own name rules.
// Nothing here writes to a drive.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.hpp"

namespace varnok {

// Input that cannot be made into a picture; the message names the file and what is wrong.
class PictureInputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t setDrawings = 4;
using SetNames = std::array<std::string, setDrawings>;

// Reads a drawing file into the drawing's block, cut to the block; the cells beyond the file
// stay as they are. Returns the drawing's columns: 130 when the file holds the whole block or a
// glyph beyond column 98, else 98. Refuses a file without the memory-image mark and one cut
// shorter than its header states.
int readDrawingForPicture(const std::filesystem::path& file, DrawingStore& store, Int drawing);

// The drawing file "VNK-ART." + name in the directory, found as the editor finds it (upper and
// lower case alike, long parts cut); a name that cannot name a file, or no such file, fails.
std::filesystem::path drawingFileIn(const std::filesystem::path& directory, std::string_view name);
// A file named as the editor names it ("VNK-ART4.FLS", "VNK-ART.ABC") in the directory.
std::filesystem::path fileIn(const std::filesystem::path& directory, std::string_view name);

// Whether a file name is that of a drawing-set file, VNK-ART4.FLS in any case.
bool isSetFileName(std::string_view fileName);
// The four drawing names of a set file, read as the editor reads them.
SetNames readSetNames(const std::filesystem::path& setFile);

// Which glyph files drew a picture.
enum class GlyphOrigin { drive, driveWithUpper, shipped };
// Loads the lower half of the set (E or G) from the directory, and the upper half when the
// directory holds one. A directory without either file of the set gives the shipped lower half
// and an empty upper one; an upper file without its lower file fails (the user's glyphs would
// stand beside a set that is not theirs).
GlyphOrigin loadGlyphsForPicture(const std::filesystem::path& directory, char setLetter,
                                 GlyphTable& table);
// The glyph files of the set (E or G) that loadGlyphsForPicture reads from the directory.
std::vector<std::filesystem::path> glyphFilesForPicture(const std::filesystem::path& directory,
                                                        char setLetter);

} // namespace varnok
