// What the page's buttons call while the editor waits: the picture of a drawing file of a
// drive, written as varnok export writes it.

#include <emscripten.h>

#include <string>
#include <string_view>

#include "program/export_command.hpp"
#include "services/plain_io.hpp"

extern "C" {

// Writes the whole drawing of the file as a PNG to output; 0 when it was written, else the
// export's exit code (the reason on standard error).
EMSCRIPTEN_KEEPALIVE int varnok_export_drawing(const char* drawing, const char* output) {
    // Filled in directly: the command-line parser is not part of the page.
    varnok::app::ExportCommand command;
    command.whole = true;
    command.format = varnok::PictureFormat::png;
    command.drawing = drawing;
    command.output = output;
    std::string trouble;
    const int exitCode = varnok::app::runExport(
        command, [](std::string_view) {}, [&trouble](std::string_view text) { trouble += text; });
    if (exitCode != 0) {
        varnok::writeStandardError(trouble + "\n"); // the page points to the console
    }
    return exitCode;
}

} // extern "C"
