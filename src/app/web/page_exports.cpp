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
    varnok::app::ExportCommand command;
    try {
        command = varnok::app::parseExportCommand({"--whole", drawing, output});
    } catch (const std::exception&) {
        return 2;
    }
    std::ostringstream report;
    return varnok::app::runExport(command, report, std::cerr);
}

} // extern "C"
