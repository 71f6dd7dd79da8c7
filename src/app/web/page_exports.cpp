// What the page's buttons call while the editor waits: the picture of a drawing file of a
// drive, written as varnok export writes it.

#include <emscripten.h>

#include <iostream>
#include <sstream>

#include "app/export_command.hpp"

extern "C" {

// Writes the whole drawing of the file as a PNG to output; 0 when it was written, else the
// export's exit code (the reason on standard error).
EMSCRIPTEN_KEEPALIVE int varnok_export_drawing(const char* drawing, const char* output) {
    // Filled in directly: the command-line parser is not part of the page.
    varnok::app::ExportCommand command;
    command.whole = true;
    command.drawing = drawing;
    command.output = output;
    std::ostringstream report;
    return varnok::app::runExport(command, report, std::cerr);
}

} // extern "C"
