#pragma once
// Glyph source files: text art, one block per glyph. A block is a header line
// "glyph <number> <short-name>" followed by eight rows of eight pixel characters:
// '.' colour 0, '1' colour 1, '2' colour 2, '#' or '3' colour 3. Lines starting with ';' are
// comments, blank lines are ignored, and a ';' after a header's tokens or a row's eight
// characters starts a comment to the end of the line.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::glyphs {

// pixels[y][x] is the colour (0..3) of pixel x of row y.
using GlyphPixels = std::array<std::array<std::uint8_t, 8>, 8>;

struct SourceGlyph {
    int number = 0;
    std::string name;
    GlyphPixels pixels{};
    std::string file; // as given to the parser, for messages
    int line = 0;     // line of the header
};

struct SourceFile {
    std::string name;
    int lineCount = 0;
    std::vector<SourceGlyph> glyphs; // in the order of the file
};

// A fault in a source, with the file and line it was found at.
class SourceError : public std::runtime_error {
  public:
    SourceError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

  private:
    std::string file_;
    int line_;
};

// Parses a source text; numbers must lie in 0..maxNumber. Throws SourceError at the first fault
// (a malformed header or row, a number out of range, a glyph defined twice in the file).
SourceFile parseGlyphSource(std::string_view text, const std::string& fileName, int maxNumber);
SourceFile readGlyphSource(const std::filesystem::path& path, int maxNumber);

inline constexpr int maxGlyphNumber = 8191;
inline constexpr int maxLowerGlyphNumber = 4095;

} // namespace varnok::glyphs
