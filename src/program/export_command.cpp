/*
 * Turns a drawing file, or a set file's drawings, into picture files. runExport wraps
 * exportPictures and turns an exception into a message and exit code 1. exportPictures finds the
 * input, reads the drawings and then the glyphs into one EditorState, and has encodePictures make
 * the results in memory from that state. The outputs are checked before any picture is drawn, and
 * the batch puts files in place only once all of them are encoded. formatNamed, formatOfName and
 * outputFormat settle the format, and the option parser calls them too.
 */
#include "program/export_command.hpp"

#include <cctype>
#include <memory>
#include <optional>

#include "export/drawing_picture.hpp"
#include "export/picture_outputs.hpp"
#include "export/picture_sources.hpp"
#include "machine/failure.hpp"
#include "program/export_documents.hpp"
#include "services/drive_defaults.hpp"
#include "services/terminal_text.hpp"

namespace varnok::app {

namespace {

// One picture to make: the slot of its drawing in the drawing store (0 for a single file, the
// position in the set otherwise), the width that reading it returned, and where it goes.
struct PictureJob {
    Int drawing = 0;
    int columns = smallDrawingColumns;
    std::filesystem::path output;
};

// The index must be 0 to 3, as driveIndex gives it: 2 becomes "C".
std::string driveName(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// L:NAME is a name on a drive; anything else is a path.
std::optional<int> driveOf(const std::string& drawing) {
    // The size is tested first, since the next two tests read characters 0 and 1. "b:HOUSE" gives
    // 1; "E:HOUSE" gives no drive and is taken as a path.
    if (drawing.size() >= 2 && drawing[1] == ':' && driveIndex(drawing[0]) >= 0) {
        return driveIndex(drawing[0]);
    }
    return std::nullopt;
}

// A directory named on the command line wins over the default one. What is returned was a
// directory when looked at; otherwise PictureInputError is thrown.
std::filesystem::path driveDirectory(const ExportCommand& command, int index) {
    const auto& named = command.drives[static_cast<std::size_t>(index)];
    const auto directory =
        named ? named : defaultDriveMap().directories[static_cast<std::size_t>(index)];
    std::error_code error;
    // The error_code forms return false on trouble instead of throwing, so an unreadable path ends
    // in the second message below. Only something that exists and is no directory gets this one.
    if (directory && std::filesystem::exists(*directory, error) &&
        !std::filesystem::is_directory(*directory, error)) {
        throw PictureInputError("drive " + driveName(index) + " is " + directory->string() +
                                ", which is a file, not a directory");
    }
    if (!directory || !std::filesystem::is_directory(*directory, error)) {
        throw PictureInputError("drive " + driveName(index) + " has no directory" +
                                (directory ? " (" + directory->string() + ")" : std::string()));
    }
    return *directory;
}

struct Input {
    std::filesystem::path file;
    std::filesystem::path drive; // where its glyph files and a set's drawings are
};

// Gives the file to read and the directory in which its companions are looked up, for both forms
// of DRAWING.
Input resolveInput(const ExportCommand& command) {
    if (const auto index = driveOf(command.drawing)) {
        const std::filesystem::path drive = driveDirectory(command, *index);
        const std::string name = command.drawing.substr(2);
        // A full file name (VNK-ART4.FLS) is taken as it is, a bare name is a drawing's.
        const bool fullName = name.find('.') != std::string::npos;
        // "A:HOUSE" goes through drawingFileIn, while "A:VNK-ART4.FLS" has a dot and keeps its
        // name through fileIn.
        return {fullName ? fileIn(drive, name) : drawingFileIn(drive, name), drive};
    }
    const std::filesystem::path file = command.drawing;
    const std::filesystem::path parent = file.parent_path();
    // A bare "HOUSE.DAT" has an empty parent path; "." stands in for it, so that the glyph files
    // and a set's drawings are looked up in the current directory.
    return {file, parent.empty() ? std::filesystem::path(".") : parent};
}

// OUT.png becomes OUT-1.png .. OUT-4.png.
std::filesystem::path numberedOutput(const std::filesystem::path& output, std::size_t number) {
    // Only the last extension is split off and the directory stays: "out/plan.v2.png" with number
    // 3 becomes "out/plan.v2-3.png".
    std::filesystem::path result = output;
    result.replace_filename(output.stem().string() + "-" + std::to_string(number) +
                            output.extension().string());
    return result;
}

// Rows and columns of the store count from 1. Values at or above glyphCount are not taken for
// upper glyphs, and the first hit ends the search.
bool usesUpperGlyphs(const DrawingStore& store, Int drawing, int columns) {
    for (int column = 1; column <= columns; ++column) {
        for (int row = 1; row <= drawingRowsInUse; ++row) {
            const Int glyph = store.cell(row, column, drawing);
            if (glyph >= glyphsPerHalf && glyph < glyphCount) {
                return true;
            }
        }
    }
    return false;
}

struct Output {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    std::string summary;
};

std::string cellSummary(const CellBox& box) {
    return std::to_string(box.columns) + " x " + std::to_string(box.rows) + " cells";
}

// Only a warning: the export goes on and can still return 0. The newline is added outside
// terminalSafe, which gets the whole text with the file names in it.
void warnOfMissingUpperGlyphs(const ExportCommand& command, const Input& input,
                              const EditorState& state, GlyphOrigin glyphs, const PictureJob& job,
                              const TextOut& err) {
    if (glyphs != GlyphOrigin::driveWithUpper &&
        usesUpperGlyphs(state.drawingStore, job.drawing, job.columns)) {
        err("varnok export: " +
            terminalSafe(job.output.string() + ": the drawing uses glyphs of your own, but " +
                         input.drive.string() + " holds no VNK-CHRU.DA" + command.setLetter +
                         "; they show empty") +
            "\n");
    }
}

// Every picture is made before the first is stored.
std::vector<Output> encodePictures(const ExportCommand& command, PictureFormat format,
                                   EditorState& state, const std::vector<PictureJob>& jobs) {
    const PictureColours colours = command.paper ? PictureColours::paper : PictureColours::screen;
    std::vector<Output> outputs;
    std::vector<IndexedImage> pages;
    std::string pagesSummary;
    for (const PictureJob& job : jobs) {
        const CellBox box = command.whole
                                ? wholeDrawingBox(job.columns)
                                : usedCellBox(state.drawingStore, job.drawing, job.columns);
        if (format == PictureFormat::png) {
            // A PNG gets its scale here, in its pixels; a document gets it later, from the
            // command, in exportDocument.
            const IndexedImage picture =
                drawingPicture(state, job.drawing, job.columns, box, command.scale, colours);
            outputs.push_back({job.output, encodeIndexedPng(picture),
                               std::to_string(picture.width) + " x " +
                                   std::to_string(picture.height) + " pixels, " +
                                   cellSummary(box)});
            continue;
        }
        // Documents are drawn from the picture at scale 1, each pixel a rectangle of the scale.
        IndexedImage picture = drawingPicture(state, job.drawing, job.columns, box, 1, colours);
        const std::string summary = cellSummary(box);
        if (command.singleFile) {
            // With --single-file the job adds a page instead of an output of its own; the one
            // output is added after the loop, in the order of the jobs.
            pages.push_back(std::move(picture));
            pagesSummary += (pagesSummary.empty() ? "" : ", ") + summary;
            continue;
        }
        const std::vector<IndexedImage> one{std::move(picture)};
        outputs.push_back({job.output, exportDocument(command, format, one), summary});
    }
    if (!pages.empty()) {
        outputs.push_back({command.output, exportDocument(command, format, pages),
                           std::to_string(pages.size()) + " pages, " + pagesSummary});
    }
    return outputs;
}

// Every drive, named or in its default place: none of their data files is ever written.
DriveMap drivesOf(const ExportCommand& command) {
    DriveMap drives = defaultDriveMap();
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        if (command.drives[i]) {
            drives.directories[i] = command.drives[i];
        }
    }
    return drives;
}

// Throws on any failure and leaves the message to runExport.
int exportPictures(const ExportCommand& command, const TextOut& out, const TextOut& err,
                   const FaultSeam& seam) {
    const Input input = resolveInput(command);
    const PictureFormat format = outputFormat(command);
    auto state = std::make_unique<EditorState>();
    // Collects every file the export reads, for the guard that the outputs are checked against.
    std::vector<std::filesystem::path> inputs{input.file};
    std::vector<PictureJob> jobs;
    const bool set = isSetFileName(input.file.filename().string());
    if (set) {
        const SetNames names = readSetNames(input.file);
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The new last entry is the file that the job below reads, so this must come before
            // it. Name k goes into slot k and, unless all share one file, to output k + 1.
            inputs.push_back(drawingFileIn(input.drive, names[k]));
            const auto drawing = static_cast<Int>(k);
            jobs.push_back(
                {drawing, readDrawingForPicture(inputs.back(), state->drawingStore, drawing),
                 command.singleFile ? command.output : numberedOutput(command.output, k + 1)});
        }
    } else {
        jobs.push_back(
            {0, readDrawingForPicture(input.file, state->drawingStore, 0), command.output});
    }
    const auto glyphFiles = glyphFilesForPicture(input.drive, command.setLetter);
    inputs.insert(inputs.end(), glyphFiles.begin(), glyphFiles.end());
    // What a dead export left where this one writes goes first: a set it left half renamed
    // is finished before the outputs are looked at.
    tidyPictureDirectory(command.output);
    // The guard holds a copy of the list, so the drawings and the glyph files must be in it by
    // now.
    const PictureGuard guard{.inputs = inputs, .drives = drivesOf(command)};
    for (const PictureJob& job : jobs) {
        checkPictureOutput(job.output, format, guard);
    }
    // drawingPicture works from this state, so the glyphs must be loaded before encodePictures
    // runs.
    const GlyphOrigin glyphs =
        loadGlyphsForPicture(input.drive, command.setLetter, state->glyphTable);
    for (const PictureJob& job : jobs) {
        warnOfMissingUpperGlyphs(command, input, *state, glyphs, job, err);
    }
    PictureBatch batch(seam);
    std::string written;
    for (const Output& output : encodePictures(command, format, *state, jobs)) {
        batch.add(output.file, output.bytes);
        written += output.file.string() + ": " + output.summary + "\n";
    }
    batch.putInPlace();
    // Reported only after putInPlace has returned; if it throws, no file is announced as written.
    out(written);
    return 0;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can be; hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

std::optional<PictureFormat> formatNamed(const std::string& name) {
    const std::string lower = lowerCase(name);
    if (lower == "png") {
        return PictureFormat::png;
    }
    if (lower == "pdf") {
        return PictureFormat::pdf;
    }
    if (lower == "svg") {
        return PictureFormat::svg;
    }
    return std::nullopt;
}

std::optional<PictureFormat> formatOfName(const std::filesystem::path& output) {
    const std::string extension = output.extension().string();
    // extension() keeps its dot, which substr(1) drops: ".PDF" is looked up as "PDF". The empty
    // case is split off first because substr(1) of an empty string throws.
    return extension.empty() ? std::nullopt : formatNamed(extension.substr(1));
}

PictureFormat outputFormat(const ExportCommand& command) {
    // --format wins, then the extension, then PNG: "plan.svg" with --format pdf is a PDF, and
    // "plan.jpg" without it holds a PNG.
    return command.format.value_or(formatOfName(command.output).value_or(PictureFormat::png));
}

int runExport(const ExportCommand& command, const TextOut& out, const TextOut& err,
              const FaultSeam& seam) {
    try {
        return exportPictures(command, out, err, seam);
    } catch (const std::exception& error) {
        err("varnok export: " + terminalSafe(error.what()) + "\n");
    }
    return 1;
}

} // namespace varnok::app
