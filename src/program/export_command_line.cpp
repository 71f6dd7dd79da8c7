// The command line of varnok export: its options read and checked, and its usage text. Apart
// from the export itself, which the page runs without a command line.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/drawing_picture.hpp"
#include "program/export_command.hpp"
#include "program/export_documents.hpp"
#include "services/number_text.hpp"

namespace varnok::app {

namespace {

constexpr std::string_view synopsis =
    "usage: varnok export [--drive L=DIR]... [--set E|G] [--whole] [--scale N] [--paper]\n"
    "                     [--format KIND] [--page SIZE] [--margin MM] [--single-file]\n"
    "                     DRAWING OUT.png|OUT.pdf|OUT.svg\n";
constexpr std::string_view description =
    "Writes the drawing file DRAWING as a PNG picture: its cells as the editor draws them, 8 x 8\n"
    "pixels a cell, cropped to the cells in use with one empty cell of margin on each side (an\n"
    "empty drawing gives one empty cell). DRAWING is a path, or L:NAME for the drawing file\n"
    "VNK-ART.NAME on drive L. A drawing-set file VNK-ART4.FLS gives the pictures of its four\n"
    "drawings, OUT-1.png to OUT-4.png. The glyphs come from the glyph files of the drive (drive "
    "L,\n"
    "or the directory that holds DRAWING), or from the shipped set when it holds none.\n"
    "OUT.pdf and OUT.svg draw the same picture as vectors, sharp at any size: a PDF on a page of\n"
    "its own size with a margin, or fit to an A4 or Letter sheet (--page); an SVG at its size.\n";
// The column at which the help of each option starts in the usage text.
constexpr int optionColumn = 18;

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The options of documents, checked against the format they are for.
// The text options, given or not; a value given is never empty, so that it never silently means
// the default.
struct DocumentOptions {
    // No value means the option was not given, which an empty string could not tell apart from an
    // empty value.
    std::optional<std::string> format;
    std::optional<std::string> page;
    std::optional<std::string> margin;
};

// Checks the values one by one, then whether they suit the chosen format. The output path and
// singleFile must already be in result, because the format can depend on the one and the last
// check reads the other.
void checkDocumentOptions(ExportCommand& result, const DocumentOptions& given) {
    // Once the two checks below have refused empty values, an empty string here means that the
    // option was not given.
    const std::string format = given.format.value_or("");
    const std::string page = given.page.value_or("");
    std::optional<double> margin;
    if (given.format && format.empty()) {
        throw CommandLineError("export --format: the value is empty (png, pdf or svg)");
    }
    if (given.page && page.empty()) {
        throw CommandLineError("export --page: the value is empty (picture, a4 or letter)");
    }
    if (given.margin) {
        margin = decimalIn(*given.margin, 0, 100);
        if (!margin) {
            throw CommandLineError("export --margin " + *given.margin +
                                   ": expected 0 to 100 millimetres");
        }
    }
    if (!format.empty()) {
        result.format = formatNamed(format);
        if (!result.format) {
            throw CommandLineError("export --format " + format + ": expected png, pdf or svg");
        }
    }
    // Must follow the assignment of result.format, which outputFormat looks at before the
    // extension.
    const PictureFormat chosen = outputFormat(result);
    if (chosen != PictureFormat::png && !documentsBuilt()) {
        throw CommandLineError("export: this build writes PNG pictures only");
    }
    if (!page.empty()) {
        const std::string lower = lowerCase(page);
        if (lower != "picture" && lower != "a4" && lower != "letter") {
            throw CommandLineError("export --page " + page + ": expected picture, a4 or letter");
        }
        // Kept in lower case, so "A4" and "a4" reach the document code as the same word.
        result.page = lower;
    }
    if (margin) {
        result.marginMillimetres = *margin;
    }
    // Being given is what counts, not differing from the default: "--margin 10" with "plan.png" is
    // refused although 10 is the default.
    if (chosen != PictureFormat::pdf && (!page.empty() || margin || result.singleFile)) {
        throw CommandLineError("export: --page, --margin and --single-file are for PDF output");
    }
}

} // namespace

std::string exportUsageText() {
    std::string text = std::string(synopsis) + "\n" + std::string(description) + "\n";
    for (const OptionHelp& option : exportOptions) {
        std::string left = "  " + std::string(option.name);
        if (!option.value.empty()) {
            left += " " + std::string(option.value);
        }
        // Pads to the help column but keeps at least one space: "  --drive L=DIR" is 15 characters
        // and grows to 18, while a left part of 20 would grow to 21.
        left.resize(std::max<std::size_t>(left.size() + 1, optionColumn), ' ');
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

// Reads everything as text through CLI11 and then checks it here, so that a bad value gets a
// message of this command. Each failure reaches the caller as a CommandLineError.
ExportCommand parseExportCommand(const std::vector<std::string>& arguments) {
    ExportCommand result;
    std::vector<std::string> drives;
    std::string setLetter = "E";
    std::string output;
    CLI::App app{"varnok export", "varnok export"};
    // Without arguments this removes CLI11's own help flag, which would clash with the --help
    // added next. That one only sets a field, and the caller prints the usage.
    app.set_help_flag();
    app.add_flag("--help", result.help);
    // An option with a vector would otherwise go on taking the arguments after it, DRAWING and OUT
    // among them. This way each --drive takes one value and can be repeated.
    app.add_option("--drive", drives)->type_size(1)->allow_extra_args(false);
    app.add_option("--set", setLetter);
    app.add_flag("--whole", result.whole);
    std::string scale;
    app.add_option("--scale", scale);
    app.add_flag("--paper", result.paper);
    DocumentOptions documentOptions;
    app.add_option("--format", documentOptions.format);
    app.add_option("--page", documentOptions.page);
    app.add_option("--margin", documentOptions.margin);
    app.add_flag("--single-file", result.singleFile);
    app.add_option("DRAWING", result.drawing);
    app.add_option("OUT", output);
    for (const char* once :
         {"--set", "--whole", "--scale", "--paper", "--format", "--page", "--margin"}) {
        // A repeated option is a parse error rather than one value silently winning. --drive is
        // not in the list, as it may come once for each drive.
        app.get_option(once)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    // CLI11's parse of a vector takes the arguments from its back, so they are handed over in
    // reverse.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        throw CommandLineError(std::string("export: ") + error.what());
    }
    // Returned before the checks below, so that --help works without DRAWING and OUT. The parse
    // has already run, so an unknown option beside it is still an error.
    if (result.help) {
        return result;
    }
    for (const std::string& drive : drives) {
        addDrive(result.drives, drive);
    }
    if (setLetter.size() != 1 || (setLetter[0] != 'E' && setLetter[0] != 'G' &&
                                  setLetter[0] != 'e' && setLetter[0] != 'g')) {
        throw CommandLineError("export --set " + setLetter + ": expected E or G");
    }
    // Stored as a capital because the letter becomes part of glyph file names.
    result.setLetter = setLetter[0] == 'e' || setLetter[0] == 'E' ? 'E' : 'G';
    // Asks whether the option was given instead of looking at its text, so an empty value is
    // checked too. Without the option the scale stays 1.
    if (app.count("--scale") > 0) {
        const std::optional<long long> number = wholeNumberIn(scale, 1, maxPictureScale);
        if (!number) {
            throw CommandLineError("export --scale " + scale + ": expected 1 to " +
                                   std::to_string(maxPictureScale));
        }
        result.scale = static_cast<int>(*number);
    }
    if (result.drawing.empty() || output.empty()) {
        throw CommandLineError("export needs a DRAWING and an OUT file");
    }
    result.output = output;
    // Comes last because it needs the output path: its extension picks the format when --format is
    // not given.
    checkDocumentOptions(result, documentOptions);
    return result;
}

} // namespace varnok::app
