#include "export/picture_outputs.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/drawing_picture.hpp"
#include "export/picture_sources.hpp"
#include "platform/failure.hpp"

namespace varnok {

namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void refuse(const std::filesystem::path& output, const std::string& why) {
    throw PictureInputError(output.string() + ": " + why + "; nothing is written");
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// Whether the file (a link read through) begins as a PNG file does; opened without waiting, so
// a pipe is no hold-up.
bool beginsAsPng(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    std::array<unsigned char, pngSignature.size()> head{};
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool whole =
        regular && ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
    ::close(fd);
    return whole && head == pngSignature;
}

} // namespace

void checkPictureOutput(const std::filesystem::path& output,
                        std::span<const std::filesystem::path> inputs) {
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const auto& input) { return sameFile(output, input); })) {
        refuse(output, "is a file the export reads");
    }
    struct stat status {};
    if (::stat(output.c_str(), &status) != 0) {
        return; // nothing there yet (or a dangling link, which the picture replaces)
    }
    if (S_ISDIR(status.st_mode)) {
        refuse(output, "is a directory; name the picture's file");
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(output, "is not a regular file");
    }
    if (!beginsAsPng(output)) {
        refuse(output, "exists and is not a PNG picture");
    }
}

struct PictureBatch::Entry {
    Entry(const std::filesystem::path& to, const FaultSeam& seam)
        : output(to), replacement(to, seam) {}
    std::filesystem::path output;
    FileReplacement replacement;
};

PictureBatch::PictureBatch() = default;
PictureBatch::~PictureBatch() = default;

void PictureBatch::add(const std::filesystem::path& output, const IndexedImage& picture) {
    try {
        const std::vector<std::uint8_t> bytes = encodeIndexedPng(picture);
        auto entry = std::make_unique<Entry>(output, seam_);
        entry->replacement.write(bytes);
        entry->replacement.complete();
        entries_.push_back(std::move(entry));
    } catch (const Failure& failure) {
        throw PictureInputError(output.string() +
                                ": cannot write: " + storeFailureReason(failure.errorNumber()));
    }
}

void PictureBatch::putInPlace() {
    for (const auto& entry : entries_) {
        try {
            entry->replacement.commit();
        } catch (const Failure& failure) {
            throw PictureInputError(entry->output.string() +
                                    ": cannot write: " + storeFailureReason(failure.errorNumber()));
        }
    }
    entries_.clear();
}

} // namespace varnok
