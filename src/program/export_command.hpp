#pragma once
// varnok export: a drawing file, or the four drawings of a set file, written as PNG pictures or,
// where the build has cairo, as PDF or SVG documents drawn as vectors.

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/picture_outputs.hpp"
#include "program/command_line.hpp"
#include "services/file_replacement.hpp"
#include "services/plain_io.hpp"

namespace varnok::app {

using varnok::PictureFormat;

struct ExportCommand {
    bool help = false;
    DriveDirectories drives;
    char setLetter = 'E';
    bool whole = false;
    int scale = 1;
    bool paper = false;
    std::optional<PictureFormat> format; // --format; else the output's extension says
    std::string page = "picture";        // a PDF's page: picture, a4 or letter
    double marginMillimetres = 10;
    bool singleFile = false; // a set as one PDF of four pages
    std::string drawing;     // a path, or L:NAME for VNK-ART.NAME on drive L
    std::filesystem::path output;
};

// One option of the command: its name, the form of its value (empty for a flag) and its help.
struct OptionHelp {
    std::string_view name;
    std::string_view value;
    std::string_view help;
};

inline constexpr std::array<OptionHelp, 10> exportOptions{{
    {"--drive", "L=DIR", "drive L (A to D) is the directory DIR, as for the editor"},
    {"--set", "E|G", "the glyph set to draw with (default E)"},
    {"--whole", "", "every cell of the drawing (98 or 130 columns by 80 rows)"},
    {"--scale", "N", "each pixel as N x N pixels (1 to 8, default 1)"},
    {"--paper", "", "black ink on white paper, for the colours that print"},
    {"--format", "KIND", "png, pdf or svg (default: from OUT's extension, else png)"},
    {"--page", "SIZE", "a PDF's page: picture (its own size), a4 or letter (fit, turned)"},
    {"--margin", "MM", "the margin of a PDF page in millimetres (0 to 100, default 10)"},
    {"--single-file", "", "a set's four drawings as the four pages of one PDF, OUT"},
    {"--help", "", "show this help and exit"},
}};

// The format named so (png, pdf or svg, in any case), if any.
std::optional<PictureFormat> formatNamed(const std::string& name);
// The format of an output named so, when its extension names one.
std::optional<PictureFormat> formatOfName(const std::filesystem::path& output);
PictureFormat outputFormat(const ExportCommand& command);

// The arguments after "export"; a bad command line is a CommandLineError.
ExportCommand parseExportCommand(const std::vector<std::string>& arguments);
std::string exportUsageText();
// Writes the pictures; messages go to err. Returns 0, or 1 when an input cannot be made into a
// picture or a picture cannot be written (nothing partial is left). The seam is for tests.
int runExport(const ExportCommand& command, const TextOut& out, const TextOut& err,
              const FaultSeam& seam = {});
// The same onto streams (the command line's, a test's strings).
inline int runExport(const ExportCommand& command, std::ostream& out, std::ostream& err,
                     const FaultSeam& seam = {}) {
    return runExport(
        command, [&out](std::string_view text) { out << text; },
        [&err](std::string_view text) { err << text; }, seam);
}

} // namespace varnok::app
