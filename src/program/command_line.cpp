/*
 * Turns the program's arguments into a CommandLine or throws CommandLineError. The CLI11 library
 * sorts the words into RawOptions and the flags. Help, version and --glyph-files then return
 * early; otherwise the drives are added, optional values are copied where their option was given,
 * and check runs last over the raw text and the result so far.
 */
#include "program/command_line.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "engine/palettes.hpp"
#include "print_targets/printer_target.hpp"
#include "services/number_text.hpp"

namespace varnok::app {

namespace {

// The scale limits and palette names are fixed words in this text, so a change of maxScale or of
// the palettes must be made here too.
constexpr std::string_view usage =
    "usage: varnok [--drive L=DIR]... [--printer TARGET] [--keys FILE] [--headless]\n"
    "              [--screenshot FILE] [--scale N] [--aspect] [--fullscreen] [--palette NAME]\n"
    "              [--no-panel] [--recover] [--state-dir DIR]\n"
    "       varnok --glyph-files DIR     write the shipped glyph files into DIR and exit\n"
    "       varnok export [OPTIONS] DRAWING OUT.png   a drawing as a picture (export --help)\n"
    "       varnok --help | --version\n"
    "\n"
    "  --drive L=DIR      drive L (A to D) is the directory DIR (default: the directory L\n"
    "                     under $XDG_DATA_HOME/varnok, or ~/.local/share/varnok)\n"
    "  --printer TARGET   a file that printer output is appended to, |COMMAND that each\n"
    "                     print job is piped into, or cups or cups:QUEUE: each job a PDF page\n"
    "                     printed through CUPS (default: LPT1.BIN in drive A)\n"
    "  --keys FILE        take the keys from a key script\n"
    "  --headless         run without a window (needs --keys)\n"
    "  --screenshot FILE  write the screen as PNG at the end of the run\n"
    "  --scale N          show each screen pixel as N x N window pixels (1 to 16)\n"
    "  --aspect           stretch to the 4:3 shape of the original display\n"
    "  --fullscreen       start in full screen (F11 switches)\n"
    "  --palette NAME     colours of the window: cyan (default), green or grey\n"
    "  --no-panel         start without the window's side panel (Ctrl-F11 switches)\n"
    "  --recover          start with the session of the recovery file (the drawings, their\n"
    "                     names, the window, the start-up answers and the upper glyph half)\n"
    "                     instead of the start-up questions\n"
    "  --state-dir DIR    keep the recovery file in DIR (default: $XDG_STATE_HOME/varnok, or\n"
    "                     ~/.local/state/varnok; a --headless run keeps none without either)\n";

} // namespace

// For "C=/tmp/x" the index is 2 and the directory "/tmp/x". The length is tested first so that
// reading the letter and the equals sign stays in bounds, which makes "A=x" the shortest form.
void addDrive(DriveDirectories& drives, const std::string& value) {
    int index = value.size() >= 3 && value[1] == '=' ? driveIndex(value[0]) : -1;
    if (index < 0) {
        throw CommandLineError("--drive " + value + ": expected L=DIR with a drive letter A to D");
    }
    std::filesystem::path directory = value.substr(2);
    auto& slot = drives[static_cast<std::size_t>(index)];
    // A filled slot means the letter was given before. That is an error, so the later directory
    // does not quietly replace the earlier one.
    if (slot) {
        throw CommandLineError("--drive " + value + ": drive " +
                               std::string(1, static_cast<char>('A' + index)) +
                               " is already given");
    }
    // A directory that does not exist is a drive without a disk: its files fail as not ready.
    slot = directory;
}

namespace {

// Option values as the user typed them. The parser is bound to these fields by reference, so the
// object must live until parsing is over.
struct RawOptions {
    std::vector<std::string> drives;
    std::string printer;
    std::string keys;
    std::string screenshot;
    std::string palette = "cyan";
    std::string glyphFiles;
    std::string stateDir;
    // Kept as text so that check can test the range and word the error itself.
    std::string scale;
};

// Needs result.keys filled in beforehand, or a valid --headless run would be refused. It also
// writes the scale into the result.
void check(const CLI::App& app, const RawOptions& raw, CommandLine& result) {
    for (const auto& [name, value] :
         {std::pair{"--printer", &raw.printer}, std::pair{"--keys", &raw.keys},
          std::pair{"--screenshot", &raw.screenshot}, std::pair{"--state-dir", &raw.stateDir}}) {
        // An option left out has an empty value too; the count tells that apart from one given as
        // an empty string.
        if (app.count(name) > 0 && value->empty()) {
            throw CommandLineError(std::string(name) + ": the value is empty");
        }
    }
    // A pipe into nothing would only fail at the first print.
    if (raw.printer.starts_with('|') &&
        raw.printer.find_first_not_of(" \t", 1) == std::string::npos) {
        // Blanks and tabs alone are no command: "|  " is refused, "| cat" goes on.
        throw CommandLineError("--printer " + raw.printer + ": no command after |");
    }
    try {
        // An option left out arrives as empty text, which names no CUPS queue and passes. The
        // error is rethrown so that callers have one type to catch.
        checkPrinterTarget(raw.printer);
    } catch (const PrinterTargetError& error) {
        throw CommandLineError(error.what());
    }
    if (result.headless && !result.keys) {
        throw CommandLineError("--headless needs --keys FILE: there is no keyboard to read");
    }
    if (app.count("--scale") > 0) {
        // Without --scale the result keeps its own default. The bounds passed here also keep the
        // value within int for the cast.
        const std::optional<long long> scale = wholeNumberIn(raw.scale, 1, maxScale);
        if (!scale) {
            throw CommandLineError("--scale " + raw.scale + ": expected 1 to " +
                                   std::to_string(maxScale));
        }
        result.scale = static_cast<int>(*scale);
    }
    if (!paletteNamed(raw.palette)) {
        throw CommandLineError("--palette " + raw.palette +
                               ": no such palette (cyan, green or grey)");
    }
}

} // namespace

std::string_view usageText() {
    return usage;
}
std::string_view versionText() {
    // The literals are joined at compile time, so VARNOK_VERSION must be defined as a quoted
    // string.
    return "varnok " VARNOK_VERSION "\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    RawOptions raw;
    bool help = false;
    bool version = false;
    CLI::App app{"varnok", "varnok"};
    // Removes the library's built-in help option, which would clash with the plain --help flag
    // added next.
    app.set_help_flag();
    app.add_flag("--help", help);
    app.add_flag("--version", version);
    // An option bound to a vector would otherwise go on taking the words after it. This way each
    // --drive takes one value, and repeated ones gather in the list.
    app.add_option("--drive", raw.drives)->type_size(1)->allow_extra_args(false);
    app.add_option("--printer", raw.printer);
    app.add_option("--keys", raw.keys);
    app.add_flag("--headless", result.headless);
    app.add_option("--screenshot", raw.screenshot);
    app.add_option("--scale", raw.scale);
    app.add_flag("--aspect", result.aspect);
    app.add_flag("--fullscreen", result.fullscreen);
    app.add_flag("--no-panel", result.noPanel);
    app.add_option("--palette", raw.palette);
    app.add_option("--glyph-files", raw.glyphFiles);
    app.add_flag("--recover", result.recover);
    app.add_option("--state-dir", raw.stateDir);
    // Giving one of these twice is an error, so neither value is dropped in silence. --drive is
    // left out because it may repeat. A name listed here must have been added above, or get_option
    // throws.
    for (const char* once :
         {"--printer", "--keys", "--screenshot", "--scale", "--palette", "--glyph-files",
          "--headless", "--aspect", "--fullscreen", "--no-panel", "--recover", "--state-dir"}) {
        app.get_option(once)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }

    // CLI11 reads a vector of arguments from its back, so the order is turned round first. The
    // program's own name must not be among them.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        throw CommandLineError(error.what());
    }

    // Help wins where both are given. The return comes before the checks on values, so --help
    // works beside a malformed --drive, though an unknown option has already failed in the parse.
    if (help || version) {
        result.action = help ? CommandLine::Action::help : CommandLine::Action::version;
        return result;
    }
    if (app.count("--glyph-files") > 0) {
        // The count is how often an option was given, so the preset palette does not trip this
        // test.
        for (const CLI::Option* option : app.get_options()) {
            if (option->get_name() != "--glyph-files" && option->count() > 0) {
                throw CommandLineError("--glyph-files stands alone, without " + option->get_name());
            }
        }
        if (raw.glyphFiles.empty()) {
            throw CommandLineError("--glyph-files: the directory is empty");
        }
        result.action = CommandLine::Action::writeGlyphFiles;
        result.glyphFilesDirectory = raw.glyphFiles;
        return result;
    }
    for (const std::string& drive : raw.drives) {
        addDrive(result.drives, drive);
    }
    result.printer = raw.printer;
    // Set only when given, because check reads an unset value as no key script.
    if (app.count("--keys") > 0) {
        result.keys = raw.keys;
    }
    if (app.count("--screenshot") > 0) {
        result.screenshot = raw.screenshot;
    }
    if (app.count("--state-dir") > 0) {
        result.stateDirectory = raw.stateDir;
    }
    result.palette = raw.palette;
    check(app, raw, result);
    return result;
}

} // namespace varnok::app
