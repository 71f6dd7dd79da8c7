/*
 * Finds the documents module on disk, opens it with the dynamic linker and returns its table of
 * functions. The running program's directory gives the candidate paths, the first regular file
 * among them is opened, and the version is compared before the table is handed out. A step that
 * fails throws DocumentsUnavailable. Nothing is cached here, so a later call walks the same steps
 * again.
 */
#include "print_targets/documents_loader.hpp"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace varnok::app {

namespace {

// The link points at the running binary itself, so neither the working directory nor the name it
// was started by matters.
std::filesystem::path programDirectory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw DocumentsUnavailable("cannot tell where the program is: " + error.message());
    }
    return program.parent_path();
}

// A place that cannot be examined counts as absent. The list must not be empty, because the
// message uses its first entry.
std::filesystem::path firstPresent(const std::vector<std::filesystem::path>& places) {
    for (const auto& place : places) {
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error)) {
            return place;
        }
    }
    throw DocumentsUnavailable("the module " + std::string(documents::moduleFileName) +
                               " is not installed (looked for " + places.front().string() + ")");
}

const documents::Module& opened(const std::filesystem::path& path) {
    // Local: the module's own copies of what it is built from stay its own.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw DocumentsUnavailable("cannot open " + path.string() + ": " +
                                   (why != nullptr ? why : "unknown error"));
    }
    const auto entry = reinterpret_cast<documents::Entry>(dlsym(handle, documents::entryName));
    const documents::Module* module = entry != nullptr ? entry() : nullptr;
    // A missing symbol, a null table and a differing version all end in this one message.
    if (module == nullptr || module->version != documents::moduleVersion) {
        throw DocumentsUnavailable(path.string() + " is not the documents module of this build");
    }
    return *module;
}

} // namespace

std::vector<std::filesystem::path> documentsModulePlaces(const std::filesystem::path& programDir) {
    return {
        (programDir / VARNOK_MODULE_DIR_FROM_BIN / documents::moduleFileName).lexically_normal(),
        programDir / documents::moduleFileName};
}

const documents::Module& documentsModule() {
    return opened(firstPresent(documentsModulePlaces(programDirectory())));
}

} // namespace varnok::app
