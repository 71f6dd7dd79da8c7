#pragma once
// Opens the documents module (cairo's documents and the CUPS printer target) at first use. It is
// looked for where the package installs it, relative to the running program (so an installed
// package and a build tree work alike, wherever they are), then beside the program, as in a
// build tree. It is never closed: what it made (a spooler, an exception) may outlive the call.

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "print_targets/cups/documents_module.hpp"

namespace varnok::app {

// The module cannot be found or opened, or is of another build; the message says why.
struct DocumentsUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the module is looked for, in order, for a program in the directory given.
std::vector<std::filesystem::path> documentsModulePlaces(const std::filesystem::path& programDir);

// The module, opened on the first call (later calls find it open). Raises DocumentsUnavailable.
const documents::Module& documentsModule();

} // namespace varnok::app
