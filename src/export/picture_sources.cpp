/*
 * Finds and reads the files a picture is made from: drawings, the list of names in a set, and
 * glyph tables. Names are looked up through findFile, contents come in through readFile, and
 * memory images pass checkMemoryImage before they are decoded into the caller's store or table. A
 * Failure caught while parsing a name or reading a file is raised again as a PictureInputError
 * that says which name or file was at fault.
 */
#include "export/picture_sources.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/shipped_glyphs.hpp"
#include "export/drawing_picture.hpp"
#include "machine/failure.hpp"
#include "services/disks.hpp"
#include "services/file_names.hpp"
#include "services/memory_image.hpp"
#include "services/text_records.hpp"

namespace varnok {

namespace {

// The size of a full drawing block in bytes, two to a word.
constexpr std::size_t wholeBlockBytes = drawingWords * 2;
constexpr int firstLargeColumn = smallDrawingColumns + 1;
constexpr std::size_t setFileLimit = 65536;
constexpr char setFileName[] = "VNK-ART4.FLS";

// Read as the editor reads its files: a named pipe or a device is refused, not waited on.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::size_t limit,
                                   int refused) {
    std::error_code error;
    // A directory gets its own message here. With the error code given, a path that cannot be
    // examined counts as no directory and goes on to readRegularFile, which reports the trouble.
    if (std::filesystem::is_directory(path, error)) {
        throw PictureInputError(path.string() + ": is a directory, not a file");
    }
    try {
        return readRegularFile(path, limit, refused);
    } catch (const Failure& failure) {
        throw PictureInputError(describeFailure(path.string(), failure));
    }
}

// Checks the header before anything is copied, so that the message says what is wrong.
void checkMemoryImage(const std::filesystem::path& path, std::span<const std::uint8_t> file,
                      std::string_view what) {
    // The size test must come first: it keeps file[0] from being read in an empty file, and it
    // keeps the subtraction for held below from wrapping around.
    if (file.size() < memoryImageHeaderSize || file[0] != memoryImageMark) {
        throw PictureInputError(path.string() + ": not " + std::string(what) +
                                " (it does not begin with the byte 0xFD of a memory image)");
    }
    const std::size_t stated = memoryImageLength(file);
    const std::size_t held = file.size() - memoryImageHeaderSize;
    // Too few data bytes are refused, but extra ones after the stated length pass: a header
    // stating 100 fails with 90 bytes held and is accepted with 120.
    if (held < stated) {
        throw PictureInputError(path.string() + ": cut short: its header states " +
                                std::to_string(stated) + " data bytes, it holds " +
                                std::to_string(held));
    }
}

bool glyphBeyondSmallDrawing(const DrawingStore& store, Int drawing) {
    for (int column = firstLargeColumn; column < drawingMaxColumns; ++column) {
        for (int row = 1; row <= drawingRowsInUse; ++row) {
            if (!showsEmpty(store.cell(row, column, drawing))) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::uint8_t> readMemoryImageFile(const std::filesystem::path& path,
                                              std::string_view what) {
    // The limit is the largest memory image there can be, header included, so an oversized file is
    // stopped while reading and not at the header check.
    std::vector<std::uint8_t> file =
        readFile(path, memoryImageHeaderSize + memoryImageMaxLength, err::badFileMode);
    checkMemoryImage(path, file, what);
    return file;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Changes the letters a to z alone, whatever the locale; other bytes stay as they are.
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return result;
}

FileName nameOf(std::string_view name) {
    try {
        // Any drive letter: only the name proper counts, looked up in the directory given.
        return parseFileName("A:" + std::string(name), DiskAccess::read);
    } catch (const Failure&) {
        throw PictureInputError("\"" + std::string(name) + "\" cannot name a file");
    }
}

// Gives nothing when the directory lacks the file, which callers may accept, but raises
// PictureInputError when the name itself cannot name a file.
std::optional<std::filesystem::path> findFile(const std::filesystem::path& directory,
                                              std::string_view name) {
    return findEntry(directory, nameOf(name), true);
}

} // namespace

int readDrawingForPicture(const std::filesystem::path& file, DrawingStore& store, Int drawing) {
    // Read and checked before the store is touched, so a file that is refused leaves the drawing's
    // block as it was.
    const std::vector<std::uint8_t> bytes = readMemoryImageFile(file, "a drawing file");
    store.rewriteBlock(drawing,
                       [&](std::span<std::uint8_t> block) { decodeMemoryImage(bytes, block); });
    // Nothing in the file is asked for its column count, so it is inferred: large if the stated
    // length fills a whole block, or if a glyph turns up past column 98. The second test looks at
    // the decoded cells and so has to follow rewriteBlock.
    if (memoryImageLength(bytes) >= wholeBlockBytes || glyphBeyondSmallDrawing(store, drawing)) {
        return largeDrawingColumns;
    }
    return smallDrawingColumns;
}

std::filesystem::path fileIn(const std::filesystem::path& directory, std::string_view name) {
    if (auto found = findFile(directory, name)) {
        return *found;
    }
    throw PictureInputError((directory / nameOf(name).stored()).string() + ": no such file");
}

// The drawing's name takes the place of the extension: TREE is looked up as VNK-ART.TREE.
std::filesystem::path drawingFileIn(const std::filesystem::path& directory, std::string_view name) {
    return fileIn(directory, "VNK-ART." + std::string(name));
}

// Compares the whole string without regard to case, so vnk-art4.fls matches but a path ending in
// it does not.
bool isSetFileName(std::string_view fileName) {
    return upperCase(fileName) == setFileName;
}

SetNames readSetNames(const std::filesystem::path& setFile) {
    const std::vector<std::uint8_t> bytes = readFile(setFile, setFileLimit, err::inputPastEnd);
    RecordReader reader(bytes);
    SetNames names;
    try {
        // The names are the leading text records, taken in order. Running out of records raises a
        // Failure, while records after the last name are not read.
        for (std::string& name : names) {
            name = reader.read(ValueKind::text).text;
        }
    } catch (const Failure&) {
        throw PictureInputError(setFile.string() + ": holds fewer than four drawing names");
    }
    return names;
}

std::vector<std::filesystem::path> glyphFilesForPicture(const std::filesystem::path& directory,
                                                        char setLetter) {
    std::vector<std::filesystem::path> files;
    for (const char* name : {"VNK-CHR.DA", "VNK-CHRU.DA"}) {
        if (auto found = findFile(directory, name + std::string(1, setLetter))) {
            files.push_back(*found);
        }
    }
    return files;
}

GlyphOrigin loadGlyphsForPicture(const std::filesystem::path& directory, char setLetter,
                                 GlyphTable& table) {
    const std::string letter(1, setLetter);
    const auto lower = findFile(directory, "VNK-CHR.DA" + letter);
    const auto upper = findFile(directory, "VNK-CHRU.DA" + letter);
    // An upper half alone is refused, since shipped lower glyphs would otherwise be mixed with the
    // drive's upper ones. The check stands before the clear, so this error leaves the table
    // unchanged.
    if (!lower && upper) {
        throw PictureInputError((directory / ("VNK-CHR.DA" + letter)).string() +
                                ": missing, though the drive holds the glyphs of " +
                                upper->filename().string() + " that belong with it");
    }
    // Clearing first matters when no upper file is read: half 1 is then left as clear made it,
    // with no glyphs from an earlier set.
    table.clear();
    const auto decodeInto = [&](int half, std::span<const std::uint8_t> file) {
        table.rewriteHalf(half,
                          [&](std::span<std::uint8_t> bytes) { decodeMemoryImage(file, bytes); });
    };
    if (!lower) {
        decodeInto(0, shippedLowerGlyphFile(setLetter));
        return GlyphOrigin::shipped;
    }
    // The span handed to decodeInto views a temporary vector, which lives until the call ends;
    // decodeInto must not keep it.
    decodeInto(0, readMemoryImageFile(*lower, "a glyph file"));
    if (!upper) {
        return GlyphOrigin::drive;
    }
    decodeInto(1, readMemoryImageFile(*upper, "a glyph file"));
    return GlyphOrigin::driveWithUpper;
}

} // namespace varnok
