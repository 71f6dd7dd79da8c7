// What the page's buttons call while the editor waits: the picture of a drawing file of a
// drive, written as varnok export writes it.

#include <emscripten.h>

#include <iostream>
#include <sstream>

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

} // extern "C"
