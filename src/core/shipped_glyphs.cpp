#include "core/shipped_glyphs.hpp"

#include <stdexcept>
#include <string>

#include "platform/failure.hpp"
#include "platform/file_replacement.hpp"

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

} // namespace

// Under any spelling of its name, since the drive's files may come from a system that ignores
// case.
bool holdsLowerGlyphFile(const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        for (const char letter : setLetters) {
            if (name == lowerFileName(letter)) {
                return true;
            }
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

void installShippedGlyphFilesIfMissing(const std::filesystem::path& directory) {
    if (!holdsLowerGlyphFile(directory)) {
        writeShippedGlyphFiles(directory);
    }
}

} // namespace varnok
