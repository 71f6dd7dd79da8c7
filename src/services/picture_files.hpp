#pragma once
// The one rule for every file that holds a picture the program writes (the picture of a drawing,
// a screenshot, the printed paper, an export): it is never written over a file the picture is
// made from, a data file of the drives (a file in a drive's directory that is not a picture, or a
// name there that the program's own files go by), an existing file that is not a picture of the
// kind written, or through a link; and it is stored whole or not at all, through a new version
// renamed over the old file. A refusal or a failure names the file and why, and leaves the old
// file as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/disks.hpp"
#include "services/file_replacement.hpp"

namespace varnok {

enum class PictureFormat { png, pdf, svg };

// What a picture must never be written over.
struct PictureGuard {
    std::vector<std::filesystem::path> inputs; // the files it is made from
    DriveMap drives;                           // whose data files stay as they are
};

// A picture refused or not written: the message names the file and why ("OUT: is a directory;
// nothing is written", "OUT: cannot write: the disk is full"); reason() is the why alone.
class PictureOutputError : public std::runtime_error {
  public:
    enum class Kind { refused, notWritten };
    PictureOutputError(const std::filesystem::path& output, Kind kind, const std::string& reason);
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// Whether the first bytes of a file are those of a file of the format: PNG's signature, "%PDF-",
// or for SVG an optional XML declaration, comments and a doctype, then the svg element first.
bool startsAsPicture(PictureFormat format, std::string_view head);

// Refuses, with a PictureOutputError, an output the rule above forbids.
void checkPictureOutput(const std::filesystem::path& output, PictureFormat format,
                        const PictureGuard& guard);

// Removes what dead runs left in the directory of an output: the temporaries whose names say
// their run, after finishing their sets (file_replacement.hpp). Any directory may be the user's
// own, so a name that says no run stays.
void tidyPictureDirectory(const std::filesystem::path& output);

// A picture being stored: checked and its directory tidied when it starts, written in parts,
// and put in place by commit; dropped, the old file untouched, when it ends without.
class PictureFile {
  public:
    PictureFile(const std::filesystem::path& output, PictureFormat format,
                const PictureGuard& guard, FaultSeam seam = {});
    void write(std::span<const std::uint8_t> bytes);
    void commit();

  private:
    [[noreturn]] void failed(int errorNumber) const;

    std::filesystem::path output_;
    FaultSeam seam_; // the replacement keeps a reference to it
    std::optional<FileReplacement> file_;
};

// The same for a picture at hand whole.
void storePictureFile(const std::filesystem::path& output, PictureFormat format,
                      std::span<const std::uint8_t> bytes, const PictureGuard& guard,
                      FaultSeam seam = {});

// Why storing failed, for a message: "the disk is full" and the like.
std::string storeFailureReason(int errorNumber);

} // namespace varnok
