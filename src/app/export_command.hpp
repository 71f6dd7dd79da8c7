#pragma once
// varnok export: a drawing file, or the four drawings of a set file, written as PNG pictures.

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"

namespace varnok::app {

struct ExportCommand {
    bool help = false;
    DriveDirectories drives;
    char setLetter = 'E';
    bool whole = false;
    int scale = 1;
    bool paper = false;
    std::string drawing; // a path, or L:NAME for VNK-ART.NAME on drive L
    std::filesystem::path output;
};

// One option of the command: its name, the form of its value (empty for a flag) and its help.
struct OptionHelp {
    std::string_view name;
    std::string_view value;
    std::string_view help;
};

inline constexpr std::array<OptionHelp, 6> exportOptions{{
    {"--drive", "L=DIR", "drive L (A to D) is the directory DIR, as for the editor"},
    {"--set", "E|G", "the glyph set to draw with (default E)"},
    {"--whole", "", "every cell of the drawing (98 or 130 columns by 80 rows)"},
    {"--scale", "N", "each pixel as N x N pixels (1 to 8, default 1)"},
    {"--paper", "", "black ink on white paper, for the colours that print"},
    {"--help", "", "show this help and exit"},
}};

// The arguments after "export"; a bad command line is a CommandLineError.
ExportCommand parseExportCommand(const std::vector<std::string>& arguments);
std::string exportUsageText();
// Writes the pictures; messages go to err. Returns 0, or 1 when an input cannot be made into a
// picture or a picture cannot be written (nothing partial is left).
int runExport(const ExportCommand& command, std::ostream& out, std::ostream& err);

} // namespace varnok::app
