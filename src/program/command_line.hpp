#pragma once
// The command line of varnok: what to run, where the drives and the printer are, and how the
// window looks. Parsing does no more than check; main acts on the result.

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::app {

using DriveDirectories = std::array<std::optional<std::filesystem::path>, 4>;

struct CommandLine {
    enum class Action { run, help, version, writeGlyphFiles };
    Action action = Action::run;

    // Drives A..D named with --drive; the others take their default directories.
    DriveDirectories drives;
    std::string printer; // empty: the default printer file
    std::optional<std::filesystem::path> keys;
    bool headless = false;
    std::optional<std::filesystem::path> screenshot;
    int scale = 0; // 0: the largest that fits the desktop
    bool aspect = false;
    bool fullscreen = false;
    bool noPanel = false;
    std::string palette = "cyan";
    std::filesystem::path glyphFilesDirectory;
    bool recover = false; // start with the session of the recovery file
    // Where the recovery file is kept; without it the desktop's state directory (not headless).
    std::optional<std::filesystem::path> stateDirectory;
};

// A bad command line; the message says what is wrong, without the usage.
class CommandLineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int maxScale = 16;

// 0..3 for a drive letter A to D in either case, else -1. In the header, so that the export the
// page runs does not bring the command line's parser (and its library) with it.
inline int driveIndex(char letter) {
    char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    return upper >= 'A' && upper <= 'D' ? upper - 'A' : -1;
}
// Adds a --drive L=DIR value; a bad form or a drive given twice is a CommandLineError.
void addDrive(DriveDirectories& drives, const std::string& value);

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string_view usageText();
std::string_view versionText();

} // namespace varnok::app
