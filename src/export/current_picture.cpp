/*
 * Turns the drawing in memory into a PNG and tells the host how it went. writeCurrentPicture
 * settles the target first, from the given path or from the current drive and pictureFileName,
 * then renders the used cells at scale 1, encodes them and stores the bytes. Trouble on the way
 * travels as an exception, which its handlers turn into one failure notice.
 */
#include "export/current_picture.hpp"

#include <exception>
#include <filesystem>

#include "export/drawing_picture.hpp"
#include "machine/failure.hpp"
#include "services/failure_notice.hpp"
#include "services/file_names.hpp"
#include "services/picture_files.hpp"

namespace varnok {

namespace {

const std::string& currentName(const EditorState& s) {
    return element(s.drawingNames, s.currentDrawing);
}

// The state counts drawings from zero, so currentDrawing 0 gives UNNAMED-1.PNG.
std::string unnamed(const EditorState& s) {
    return "UNNAMED-" + std::to_string(s.currentDrawing + 1) + ".PNG";
}

// The directory of the current drive, where the drawing files are.
std::filesystem::path driveDirectory(Context& ctx) {
    // The X is a filler: a name is parsed just to turn the drive letter into an index into the
    // drive directories.
    const FileName probe = parseFileName(ctx.state.driveLetter + ":X", DiskAccess::write);
    const auto& directory = ctx.disks.drives().directories[static_cast<std::size_t>(probe.drive)];
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error)) {
        fail(err::diskNotReady);
    }
    // The dereference relies on fail raising rather than returning when the drive has no
    // directory.
    return *directory;
}

void notFor(Context& ctx, const std::filesystem::path& target, const std::string& reason) {
    reportFailureNotice(ctx.host, target.empty()
                                      ? "no picture written: " + reason
                                      : "no picture written to " + target.string() + ": " + reason);
}

} // namespace

std::string pictureFileName(const EditorState& state) {
    const std::string& name = currentName(state);
    if (!isGivenName(name)) {
        return unnamed(state);
    }
    try {
        return parseFileName("A:VNK-ART." + name, DiskAccess::write).onDisk() + ".PNG";
    } catch (const Failure&) {
        return unnamed(state); // a name that cannot name a file is no name for its picture
    }
}

void writeCurrentPicture(Context& ctx, const std::string& file) {
    EditorState& s = ctx.state;
    // Declared outside the try so that the handlers can name it. It is still empty when the drive
    // or the default name could not be worked out, and notFor then leaves the path out of the
    // notice.
    std::filesystem::path target = file;
    try {
        if (file.empty()) {
            target = driveDirectory(ctx) / pictureFileName(s);
        }
        const IndexedImage picture =
            drawingPicture(s, s.currentDrawing, s.drawingColumns,
                           usedCellBox(s.drawingStore, s.currentDrawing, s.drawingColumns), 1,
                           PictureColours::screen);
        // There are no inputs to list, since the picture comes from memory and not from a file.
        storePictureFile(target, PictureFormat::png, encodeIndexedPng(picture),
                         {.inputs = {}, .drives = ctx.disks.drives()});
        ctx.host.showNotice("picture written to " + target.string());
    } catch (const PictureOutputError& error) {
        notFor(ctx, target, error.reason());
    } catch (const Failure& failure) {
        notFor(ctx, target, storeFailureReason(failure.errorNumber()));
    } catch (const std::exception& error) {
        notFor(ctx, target, error.what());
    }
}

} // namespace varnok
