#include "core/shipped_glyphs.hpp"

#include <stdexcept>
#include <string>

#include "machine/failure.hpp"
#include "services/file_replacement.hpp"

namespace varnok {

namespace {

constexpr char setLetters[] = {'E', 'G'};

std::string lowerFileName(char setLetter) {
    return std::string("VNK-CHR.DA") + setLetter;
}

// Through a new file renamed over the old name, so that a kill or a full disk never leaves a file
// cut short that later starts would take for a good one.
void writeWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    try {
        const FaultSeam noFaults; // the replacement keeps a reference to it
        FileReplacement replacement(path, noFaults);
        replacement.write(bytes);
        replacement.commit();
    } catch (const Failure& failure) {
        throw std::runtime_error(describeFailure(path.string(), failure));
    }
}

// Under any spelling of its name, since the drive's files may come from a system that ignores
// case.
bool holdsFileNamed(const std::filesystem::path& directory, const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string entryName = entry.path().filename().string();
        for (char& c : entryName) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        if (entryName == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool holdsLowerGlyphFile(const std::filesystem::path& directory) {
    for (const char letter : setLetters) {
        if (holdsFileNamed(directory, lowerFileName(letter))) {
            return true;
        }
    }
    return false;
}

void writeShippedGlyphFiles(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    for (const char letter : setLetters) {
        writeWhole(directory / lowerFileName(letter), shippedLowerGlyphFile(letter));
    }
}

void installFileIfMissing(const std::filesystem::path& directory, const std::string& name,
                          std::span<const std::uint8_t> bytes) {
    if (!holdsFileNamed(directory, name)) {
        writeWhole(directory / name, bytes);
    }
}

// Each on its own: a start killed between the two files must not leave a drive without the
// second for good.
void installShippedGlyphFilesIfMissing(const std::filesystem::path& directory) {
    for (const char letter : setLetters) {
        installFileIfMissing(directory, lowerFileName(letter), shippedLowerGlyphFile(letter));
    }
}

} // namespace varnok
