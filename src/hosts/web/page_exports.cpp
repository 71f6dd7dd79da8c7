// What the page's buttons call while the editor waits: the picture of a drawing file of a
// drive, written as varnok export writes it.

#include <emscripten.h>

#include <iostream>
#include <sstream>

#include "core/context.hpp"
#include "program/export_command.hpp"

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
    std::ostringstream report;
    std::ostringstream trouble;
    const int exitCode = varnok::app::runExport(command, report, trouble);
    if (exitCode != 0) {
        std::cerr << trouble.str() << std::endl; // the page points to the console
    }
    return exitCode;
}

// Keeps the session in the recovery file now, as a wait until the next key does: the page calls
// it when it is hidden or closed, where the next wait may never come.
EMSCRIPTEN_KEEPALIVE void varnok_keep_session(varnok::Context* ctx) {
    try {
        ctx->keyboard.runDuties(varnok::WaitSpan::untilKey);
    } catch (const std::exception& error) {
        std::cerr << "varnok: the session could not be kept: " << error.what() << std::endl;
    }
}

} // extern "C"
