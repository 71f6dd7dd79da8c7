/*
 * Decides whether a picture may be stored at a path, and stores it. PictureFile's constructor
 * tidies the output's directory, runs checkPictureOutput and only then opens the replacement that
 * write fills and commit puts in place. A forbidden output throws PictureOutputError of kind
 * refused; a Failure from the replacement is caught and thrown again as the same type with kind
 * notWritten. An existing file is judged by its first bytes, while the extension counts only in a
 * drive's directory.
 */
#include "services/picture_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/failure.hpp"
#include "services/file_names.hpp"

namespace varnok {

namespace {

constexpr std::string_view pngSignature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::string_view pdfSignature = "%PDF-";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Enough for the comments a drawing program puts before an SVG's element.
constexpr std::size_t headLength = 64 * 1024;
// A temporary of a run that cannot be told (another machine's) is old after this long.
constexpr auto unknownRunAge = std::chrono::minutes(1);

[[noreturn]] void refuse(const std::filesystem::path& output, const std::string& why) {
    throw PictureOutputError(output, PictureOutputError::Kind::refused, why);
}

std::string messageOf(const std::filesystem::path& output, PictureOutputError::Kind kind,
                      const std::string& reason) {
    return output.string() + (kind == PictureOutputError::Kind::refused
                                  ? ": " + reason + "; nothing is written"
                                  : ": cannot write: " + reason);
}

// The png case breaks to the return after the switch, so a value is returned on every path.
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

std::string_view extensionOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::pdf:
        return ".pdf";
    case PictureFormat::svg:
        return ".svg";
    case PictureFormat::png:
        break;
    }
    return ".png";
}

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes above 0x7F can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Where the text goes on past white space.
std::size_t pastSpace(std::string_view text, std::size_t at) {
    // The end of the text stands for "nothing more", so callers can pass the result to substr,
    // which throws for a position past the end.
    const std::size_t found = text.find_first_not_of(" \t\r\n", at);
    return found == std::string_view::npos ? text.size() : found;
}

// Past what opens at `at` and ends with `end`, or npos where it does not end in the text.
std::size_t pastEnd(std::string_view text, std::size_t at, std::string_view end) {
    const std::size_t found = text.find(end, at);
    // npos is handed on as it is; adding the length of "-->" to it would wrap round to 2, a
    // position that looks valid.
    return found == std::string_view::npos ? found : found + end.size();
}

// Past a doctype, its internal subset in brackets included.
std::size_t pastDoctype(std::string_view text, std::size_t at) {
    // Whichever comes first decides. "<!DOCTYPE svg>" ends at its ">", but after a "[" the
    // declarations inside have ">" of their own, so the search goes on from the "]".
    const std::size_t open = text.find_first_of("[>", at);
    if (open == std::string_view::npos || text[open] == '>') {
        return open == std::string_view::npos ? open : open + 1;
    }
    const std::size_t close = text.find(']', open);
    return close == std::string_view::npos ? close : pastEnd(text, close, ">");
}

// Walks over what may stand before the root element; each turn of the loop either moves past one
// comment or doctype or gives the answer. A construct that does not end within the head sets the
// position to npos, which ends the loop with false.
bool startsAsSvg(std::string_view head) {
    std::size_t at = head.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    at = pastSpace(head, at);
    // Tested once, before the loop, since an XML declaration may stand only at the start.
    if (head.substr(at).starts_with("<?xml")) {
        at = pastEnd(head, at, "?>");
    }
    bool doctypeSeen = false;
    while (at != std::string_view::npos) {
        at = pastSpace(head, at);
        const std::string_view rest = head.substr(at);
        if (rest.starts_with("<!--")) {
            // The search starts past the four opening characters, so the dashes of "<!-->" are not
            // taken for the comment's end.
            at = pastEnd(head, at + 4, "-->");
        } else if (rest.starts_with("<!DOCTYPE") && !doctypeSeen) {
            // A second doctype falls through to the last branch and makes the text no SVG.
            doctypeSeen = true;
            at = pastDoctype(head, at);
        } else {
            // The character after "<svg" must end the element's name, so "<svgx>" does not pass;
            // the size test keeps rest[4] within the text.
            return rest.starts_with("<svg") && rest.size() > 4 &&
                   std::string_view(" \t\r\n>/").find(rest[4]) != std::string_view::npos;
        }
    }
    return false;
}

// The first bytes of a regular file that is no link, or nothing; opened without waiting.
std::optional<std::string> headOf(const std::filesystem::path& path) {
    // O_NONBLOCK keeps a FIFO without a writer from holding up the open, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_NOFOLLOW makes the open fail if the last part of
    // the path is a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> head;
    struct stat status {};
    // Asks about the opened descriptor, not the path, so the answer holds for the very file that
    // is read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        head.emplace(headLength, '\0');
        std::size_t got = 0;
        // One read may return less than was asked for, so it repeats until the head is full, the
        // file ends or a read fails.
        while (got < head->size()) {
            const ssize_t part = ::read(fd, head->data() + got, head->size() - got);
            if (part <= 0) {
                break; // what was read is the head: a shorter one refuses, never permits
            }
            got += static_cast<std::size_t>(part);
        }
        head->resize(got);
    }
    ::close(fd);
    return head;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Compares the files themselves, so two spellings of one path match. A failed comparison
    // counts as different, and an output that does not exist yet matches nothing.
    return std::filesystem::equivalent(a, b, error);
}

std::filesystem::path directoryOf(const std::filesystem::path& output) {
    const std::filesystem::path parent = output.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// The drive whose directory holds the output, if one does.
std::optional<char> driveHolding(const std::filesystem::path& output, const DriveMap& drives) {
    const std::filesystem::path directory = directoryOf(output);
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        // Drives without a directory are passed over; if two drives share one, the first letter is
        // given.
        if (drives.directories[i] && sameFile(directory, *drives.directories[i])) {
            return static_cast<char>('A' + i);
        }
    }
    return std::nullopt;
}

// In a drive's directory a picture is named as one, and never as a drawing file: VNK-ART.PNG is
// the drawing PNG (the program's other files have extensions of their own).
bool isPictureNameInDrive(const std::filesystem::path& output, PictureFormat format) {
    const std::string name = output.filename().string();
    // Only the output's extension is lowered, since extensionOf gives lower case: "X.PNG" passes
    // for png.
    if (lowerCase(output.extension().string()) != extensionOf(format)) {
        return false;
    }
    const std::optional<FileName> stored = storedEntryName(name);
    return !stored || stored->base != "VNK-ART";
}

void checkExisting(const std::filesystem::path& output, PictureFormat format,
                   const struct stat& status) {
    // The kinds of file are told apart before any content is read. The status must come from
    // lstat, since stat would describe a link's target and this test would never hold.
    if (S_ISLNK(status.st_mode)) {
        refuse(output, "is a link; a picture is never written through one");
    }
    if (S_ISDIR(status.st_mode)) {
        refuse(output, "is a directory; name the picture's file");
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(output, "is not a regular file");
    }
    const std::optional<std::string> head = headOf(output);
    // An empty file or one that cannot be opened is refused too, as no signature is found in it.
    if (!head || !startsAsPicture(format, *head)) {
        refuse(output, "exists and is not " + std::string(formatName(format)));
    }
}

} // namespace

PictureOutputError::PictureOutputError(const std::filesystem::path& output, Kind kind,
                                       const std::string& reason)
    : std::runtime_error(messageOf(output, kind, reason)), reason_(reason) {}

bool startsAsPicture(PictureFormat format, std::string_view head) {
    switch (format) {
    case PictureFormat::pdf:
        return head.starts_with(pdfSignature);
    case PictureFormat::svg:
        return startsAsSvg(head);
    case PictureFormat::png:
        break;
    }
    return head.starts_with(pngSignature);
}

void checkPictureOutput(const std::filesystem::path& output, PictureFormat format,
                        const PictureGuard& guard) {
    // Comes first, so an input is refused as such even when it is a picture of the right format.
    if (std::any_of(guard.inputs.begin(), guard.inputs.end(),
                    [&](const auto& input) { return sameFile(output, input); })) {
        refuse(output, "is a file this run reads");
    }
    struct stat status {};
    // A name that does not exist yet makes lstat fail and skips the checks on an existing file.
    if (::lstat(output.c_str(), &status) == 0) {
        checkExisting(output, format, status);
    }
    // Applies to new files as well, because a new name in a drive's directory could pass for a
    // data file.
    if (const std::optional<char> drive = driveHolding(output, guard.drives);
        drive && !isPictureNameInDrive(output, format)) {
        refuse(output, std::string("is in the directory of drive ") + *drive +
                           " and not named as " + std::string(formatName(format)) + " (" +
                           std::string(extensionOf(format)) + "), so it could be a data file");
    }
}

void tidyPictureDirectory(const std::filesystem::path& output) {
    removeStaleTemporaries(directoryOf(output),
                           std::filesystem::file_time_type::clock::now() - unknownRunAge, {},
                           LeftoverNames::namedByRun);
}

PictureFile::PictureFile(const std::filesystem::path& output, PictureFormat format,
                         const PictureGuard& guard, FaultSeam seam)
    : output_(output), seam_(std::move(seam)) {
    tidyPictureDirectory(output_); // a set a dead run left unfinished is finished first
    // Follows the tidying, which can change what stands at the output, and precedes the
    // replacement, so a refused output never gets one.
    checkPictureOutput(output_, format, guard);
    try {
        // Given the member, not the parameter: the replacement keeps a reference, and the
        // parameter ends with the constructor.
        file_.emplace(output_, seam_);
    } catch (const Failure& failure) {
        failed(failure.errorNumber());
    }
}

// Always throws, so in the catch blocks nothing after it runs.
void PictureFile::failed(int errorNumber) const {
    throw PictureOutputError(output_, PictureOutputError::Kind::notWritten,
                             storeFailureReason(errorNumber));
}

// May be called repeatedly before commit.
void PictureFile::write(std::span<const std::uint8_t> bytes) {
    try {
        file_->write(bytes);
    } catch (const Failure& failure) {
        failed(failure.errorNumber());
    }
}

void PictureFile::commit() {
    try {
        file_->commit();
    } catch (const Failure& failure) {
        failed(failure.errorNumber());
    }
}

void storePictureFile(const std::filesystem::path& output, PictureFormat format,
                      std::span<const std::uint8_t> bytes, const PictureGuard& guard,
                      FaultSeam seam) {
    // If write throws, the local file is dropped without a commit and the old one stays.
    PictureFile file(output, format, guard, std::move(seam));
    file.write(bytes);
    file.commit();
}

std::string storeFailureReason(int errorNumber) {
    switch (errorNumber) {
    // This is the number diskErrorNumber gives for a missing path while writing, hence the wording
    // about a directory.
    case err::diskNotReady:
        return "no such directory";
    case err::diskFull:
        return "the disk is full";
    case err::permissionDenied:
        return "permission denied";
    default:
        return std::string(errorText(errorNumber));
    }
}

} // namespace varnok
