#include "export/picture_outputs.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "export/drawing_picture.hpp"
#include "export/picture_sources.hpp"
#include "machine/failure.hpp"

namespace varnok {

namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view pdfSignature = "%PDF-";
// An SVG document names its root element near its start, after the XML declaration.
constexpr std::string_view svgElement = "<svg";
constexpr std::size_t headLength = 512;

[[noreturn]] void refuse(const std::filesystem::path& output, const std::string& why) {
    throw PictureInputError(output.string() + ": " + why + "; nothing is written");
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The first bytes of the file (a link read through), or none where it is no regular file;
// opened without waiting, so a pipe is no hold-up.
std::string headOf(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return {};
    }
    std::string head(headLength, '\0');
    struct stat status {};
    ssize_t got = 0;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        got = ::read(fd, head.data(), head.size());
    }
    ::close(fd);
    head.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return head;
}

bool isFileOf(PictureFormat format, const std::string& head) {
    switch (format) {
    case PictureFormat::pdf:
        return head.starts_with(pdfSignature);
    case PictureFormat::svg:
        return head.find(svgElement) != std::string::npos;
    case PictureFormat::png:
        break;
    }
    return head.size() >= pngSignature.size() &&
           std::equal(pngSignature.begin(), pngSignature.end(), head.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

std::string_view formatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::pdf:
        return "a PDF document";
    case PictureFormat::svg:
        return "an SVG document";
    case PictureFormat::png:
        break;
    }
    return "a PNG picture";
}

} // namespace

void checkPictureOutput(const std::filesystem::path& output,
                        std::span<const std::filesystem::path> inputs, PictureFormat format) {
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
    if (!isFileOf(format, headOf(output))) {
        refuse(output, "exists and is not " + std::string(formatName(format)));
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
    add(output, encodeIndexedPng(picture));
}

void PictureBatch::add(const std::filesystem::path& output, std::span<const std::uint8_t> bytes) {
    try {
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
