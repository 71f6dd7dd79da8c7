#pragma once
// A failed access to a start-up file told in the user's terms: the file looked for, the
// directory of its drive, and what fixes it. The emulated screen can only say "file not found";
// this line goes to standard error and the window title.

#include <string>
#include <string_view>

#include "services/disks.hpp"
#include "services/os_errors.hpp"

namespace varnok {

// What to do about the file: for a glyph file, the command that writes the shipped ones.
enum class FileRemedy { glyphFiles, writableDrive };

// One line without the program's name, e.g. "VNK-CHR.DAE is not in drive A (/home/u/A); ...".
// fileName is the drive answer, ":" and the name; errorNumber the failure it gave.
std::string explainFileTrouble(const DriveMap& drives, std::string_view fileName, int errorNumber,
                               FileRemedy remedy);

} // namespace varnok
