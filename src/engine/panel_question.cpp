/*
 * Puts together what the panel tells while the editor waits for an answer: fixed texts looked up
 * by input mode, joined with what holds only at that moment, such as the drive map and the
 * drawings in the data directory. panelQuestion finds the mode's row in a static table, and the
 * row decides whether the directory is read and which keys a click on a drawing stands for. Those
 * keys are worked out here and travel with each file, so whoever handles the click needs no
 * knowledge of the question. Palettes are the exception to the fresh reading: they are decoded
 * once and then kept.
 */
#include "engine/panel_question.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/mode_keys.hpp"
#include "core/palette_names.hpp"
#include "core/shipped_glyphs.hpp"
#include "services/file_names.hpp"
#include "services/memory_image.hpp"

namespace varnok::app {

namespace {

// The table fills these fields by position, so a field added or moved here must be added or moved
// in each row as well.
struct QuestionText {
    InputMode mode;
    const char* title;
    std::vector<const char*> help;
    // Stays 0 in rows that give no length; only the two questions for a drawing's name set it.
    int fieldLength;
    const char* answers;
    // Read only when listsFiles is true. The two are separate because the glyph set question lists
    // the drawings although a click on one types nothing there.
    FileKeys files;
    bool listsFiles;
};

// A drawing's name is the extension of its file, so "VNK-ART.AB1" goes by the three characters
// "AB1".
constexpr int nameLength = 3;

// Rows are found by their mode, not by their place, so their order is free. If a mode had two
// rows, only the first would ever be shown.
const std::vector<QuestionText>& questionTexts() {
    using M = InputMode;
    // Built at the first call and kept until the program ends, which lets panelQuestion hold
    // references and iterators into it.
    static const std::vector<QuestionText> texts{
        {M::driveQuestion,
         "the data drive",
         {"Drawings, sets and glyphs are kept on a drive, A to D; each drive is a directory."},
         0,
         "A, B, C or D",
         FileKeys::none,
         false},
        {M::printerQuestion,
         "configure the printer",
         {"N: the printer codes stay as they are.",
          "Y: type the printer's codes; they are kept on the data drive."},
         0,
         "N or Y",
         FileKeys::none,
         false},
        {M::printerCodes,
         "the printer's codes",
         {"Numbers from the printer's manual, separated by commas, then Enter:",
          "two for the fast mode's line feed, two for the corrected mode's,",
          "three for graphics of 960 dots a line.",
          "The first fast code and the first graphics code must not be 0."},
         0,
         "numbers",
         FileKeys::none,
         false},
        {M::sizeQuestion,
         "drawing size",
         {"S: small drawings, 98 columns.", "L: large drawings, 130 columns.",
          "Both have 80 rows; the size holds for all eight drawings."},
         0,
         "S or L",
         FileKeys::none,
         false},
        {M::setQuestion,
         "the glyph set",
         {"E: discrete electronics: resistors, capacitors, diodes, transistors, ...",
          "G: logic and block diagrams: gates, flip-flops, blocks, ...",
          "Below: the first palette group of each."},
         0,
         "E or G",
         FileKeys::none,
         true},
        {M::loadName,
         "load a drawing (F3)",
         {"Type the drawing's name and Enter: it is loaded into the drawing shown.",
          "Backspace empties the name typed so far.",
          "Esc goes back to the editor. A click on a drawing below types its name."},
         nameLength,
         "",
         FileKeys::name,
         true},
        {M::saveName,
         "save the drawing (F9)",
         {"Type a name and Enter: the drawing is saved as VNK-ART. and the name.",
          "Backspace empties the name typed so far.",
          "A drawing of the same name is replaced. A click below types its name."},
         nameLength,
         "",
         FileKeys::name,
         true},
        {M::setMenu,
         "drawing sets (F2)",
         {"E: type four names: drawings 1 to 4 are loaded from them and the set keeps them.",
          "L: load the four drawings the set names.", "C: back to the editor.",
          "Upper case only: any other answer (e or l too) asks ENTER 4 NAMES,",
          "which only four names leave."},
         0,
         "E, L or C, upper case only",
         FileKeys::none,
         false},
        {M::fourNames,
         "four names for the set (F2)",
         {"Type the four names separated by commas, then Enter (\"AB1,AB2,AB3,AB4\").",
          "Fewer or more than four ask again. A click below types a name and a comma."},
         0,
         "four names, separated by commas",
         FileKeys::nameAndComma,
         true},
        {M::exitQuestion,
         "end the program (F10)",
         {"Y: end; the next question asks whether to save your own glyphs.",
          "N: back to the editor."},
         0,
         "Y or N",
         FileKeys::none,
         false},
        {M::saveGlyphsQuestion,
         "save your glyphs (F10)",
         {"Y: your own glyphs (4096 and up) are written to the drive's VNK-CHRU file.",
          "N: the program ends without writing them."},
         0,
         "Y or N",
         FileKeys::none,
         false},
        {M::printMode,
         "print the drawing (F8)",
         {"F: fast, one pass a line.",
          "C: corrected, each line struck 1 to 8 times, positive or negative.",
          "Esc: no printing."},
         0,
         "F or C",
         FileKeys::none,
         false},
        {M::printStrikes,
         "strikes a line (F8)",
         {"How many times each line is struck: 1 to 8.", "Esc: no printing."},
         0,
         "1 to 8",
         FileKeys::none,
         false},
        {M::printOutput,
         "positive or negative (F8)",
         {"P: positive, as drawn.", "N: negative.", "Esc: no printing."},
         0,
         "P or N",
         FileKeys::none,
         false},
        {M::eraseQuestion,
         "erase the glyph (Ctrl-E)",
         {"Y: the glyph under the cursor is cleared, if it is one of your own (4096 and up).",
          "N or Esc: it stays."},
         0,
         "Y or N",
         FileKeys::none,
         false},
        {M::padTarget,
         "carry the pads (Ctrl-X)",
         {"The pads of the drawing shown are copied into drawing 1 to 6.",
          "Enter alone: into the drawing chosen last. Esc: nothing is copied."},
         0,
         "1 to 6",
         FileKeys::none,
         false},
    };
    return texts;
}

// Index of the data drive in the drive map: 0 to 3 for A to D in either case, so "c" gives 2. An
// empty letter counts as A, and any other character gives -1, which callers must test before they
// use it as an index.
int driveIndex(const EditorState& state) {
    // toupper is defined only for unsigned char values and EOF, so a char that may be negative has
    // to be cast first.
    const char letter =
        state.driveLetter.empty()
            ? 'A'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(state.driveLetter[0])));
    return letter >= 'A' && letter <= 'D' ? letter - 'A' : -1;
}

// File times run on a clock of their own, so the time is first moved to the system clock by the
// distance between the two, measured by reading both now, and only then written as local time.
std::string dateText(const std::filesystem::file_time_type& written) {
    using namespace std::chrono;
    // The two clocks' epochs lie whole seconds apart; rounded so, the moments between reading
    // one clock and the other cannot move a time on a minute's edge into the minute before.
    using FileClock = std::filesystem::file_time_type::clock;
    const auto offset = round<seconds>(FileClock::now().time_since_epoch() -
                                       system_clock::now().time_since_epoch());
    // The file clock may tick more finely than the system clock, and such a duration does not
    // convert by itself, hence the explicit cast.
    const auto system = system_clock::time_point(
        duration_cast<system_clock::duration>(written.time_since_epoch() - offset));
    const std::time_t time = system_clock::to_time_t(system);
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would hand back a buffer shared by the
    // whole program.
    localtime_r(&time, &local);
    // "YYYY-MM-DD HH:MM" needs 16 characters and the closing zero, so 32 leaves room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The keys a click stands for. For "AB1", FileKeys::name gives Backspace, A, B, 1 and
// FileKeys::nameAndComma gives A, B, 1 and a comma. Enter is not among them, so the user still
// confirms the answer and can change it before that.
std::vector<Key> keysFor(const std::string& name, FileKeys keys) {
    std::vector<Key> typed;
    if (keys == FileKeys::none) {
        return typed;
    }
    if (keys == FileKeys::name) {
        // Has to come before the letters: it clears what was typed, so a second click replaces the
        // name instead of adding to it.
        typed.push_back(keyForCode(key::backspace));
    }
    for (const char c : name) {
        typed.push_back(keyForCode(character(c)));
    }
    if (keys == FileKeys::nameAndComma) {
        typed.push_back(keyForCode(character(',')));
    }
    return typed;
}

// The listed name is the file's extension alone, which is also what the keys type. A file without
// a known time gets an empty date rather than a made-up one.
PanelFile drawingFile(const DirectoryEntry& entry, FileKeys keys) {
    PanelFile file;
    file.name = entry.name.extension;
    file.size = entry.size;
    file.date = entry.written ? dateText(*entry.written) : std::string();
    file.keys = keysFor(file.name, keys);
    return file;
}

// Decodes a set's shipped glyphs into a table of its own, so the glyphs the editor is using are
// not touched. The table ends with this call, so a symbol has to keep values and not references
// into it.
PanelPalette paletteOf(char set) {
    auto table = std::make_unique<GlyphTable>();
    // Half 0 must be filled before the loop below asks the table for rows and pixels.
    table->rewriteHalf(0, [&](std::span<std::uint8_t> bytes) {
        decodeMemoryImage(shippedLowerGlyphFile(set), bytes);
    });
    PanelPalette palette{std::string(1, set), {}};
    // Runs through group 0 only; the glyph number found for each entry is the key to its name, its
    // rows and its pixels alike.
    for (int entry = 0; entry < paletteEntries; ++entry) {
        PanelSymbol symbol;
        symbol.glyph = paletteGlyph(0, entry);
        symbol.name = std::string(shippedPaletteName(set, symbol.glyph));
        symbol.rows = table->rowsOf(symbol.glyph);
        symbol.pixels = table->pixelsOf(symbol.glyph);
        palette.symbols.push_back(std::move(symbol));
    }
    return palette;
}

// One line for each drive in the map, the letter counted up from its index (0 is A, 2 is C). A
// drive without a directory is listed too, so the user sees that the letter exists but leads
// nowhere.
std::vector<std::string> driveLines(const Context& ctx) {
    std::vector<std::string> lines;
    const DriveMap& drives = ctx.disks.drives();
    for (std::size_t d = 0; d < drives.directories.size(); ++d) {
        const auto& directory = drives.directories[d];
        lines.push_back(std::string(1, static_cast<char>('A' + d)) + ": " +
                        (directory ? directory->string() : std::string("no directory")));
    }
    lines.push_back("Enter alone keeps drive " + ctx.state.driveLetter + ".");
    return lines;
}

} // namespace

// Reads the directory anew at each call, so a drawing just saved appears in the next list. A
// letter outside A to D, or a drive without a directory, gives an empty list and not an error.
std::vector<PanelFile> drawingFiles(const Context& ctx, FileKeys keys) {
    std::vector<PanelFile> files;
    const int drive = driveIndex(ctx.state);
    if (drive < 0) {
        return files;
    }
    // The cast to an unsigned index is sound only because negative values have returned above.
    const auto& directory = ctx.disks.drives().directories[static_cast<std::size_t>(drive)];
    if (!directory) {
        return files;
    }
    // The panel only tells: a directory it cannot read lists what was read.
    std::error_code error;
    // The pattern carries the drive's letter, so drive 2 asks for "C:VNK-ART.*".
    const FilePattern drawings =
        parseFilePattern(std::string(1, static_cast<char>('A' + drive)) + ":VNK-ART.*");
    for (const DirectoryEntry& entry : matchingEntries(*directory, drawings, error)) {
        // A subdirectory can match the pattern too, but it is no drawing to load or replace.
        if (!entry.isDirectory) {
            files.push_back(drawingFile(entry, keys));
        }
    }
    return files;
}

// Both sets are decoded at the first call, E before G; later calls return the same vector, so the
// reference stays good while the program runs.
const std::vector<PanelPalette>& shippedPalettes() {
    static const std::vector<PanelPalette> palettes{paletteOf('E'), paletteOf('G')};
    return palettes;
}

// A mode without a row in the table is no question and gives nullopt. The result copies the
// table's texts and the palettes, so the caller may change or keep it without touching the shared
// ones.
std::optional<PanelQuestion> panelQuestion(const Context& ctx, InputMode mode) {
    const auto& texts = questionTexts();
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&](const QuestionText& text) { return text.mode == mode; });
    if (found == texts.end()) {
        return std::nullopt;
    }
    PanelQuestion question;
    question.title = found->title;
    question.help.assign(found->help.begin(), found->help.end());
    // The directories can differ from one run to the next, so they cannot stand in the static
    // table; their lines follow the fixed help.
    if (mode == InputMode::driveQuestion) {
        const std::vector<std::string> drives = driveLines(ctx);
        question.help.insert(question.help.end(), drives.begin(), drives.end());
    }
    question.fieldLength = found->fieldLength;
    question.answers = found->answers;
    // Rows that list no files skip the directory read altogether.
    if (found->listsFiles) {
        question.files = drawingFiles(ctx, found->files);
    }
    if (mode == InputMode::setQuestion) {
        question.palettes = shippedPalettes();
    }
    return question;
}

} // namespace varnok::app
