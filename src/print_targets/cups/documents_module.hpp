#pragma once
// What the documents module offers the program: pictures as PDF and SVG documents (cairo) and
// the CUPS printer target (libcups). The module is a shared object the program opens when it
// first exports a document or prints through CUPS, so a run that does neither never maps cairo,
// CUPS or the libraries they need. Program and module are built and installed together; the
// version guards against a stray module of another build.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "services/png_image.hpp"
#include "services/printer.hpp"

namespace varnok::documents {

// Moves with every change of Module: program and module must agree.
inline constexpr int moduleVersion = 1;
// The module's one exported function: extern "C" const Module* varnok_documents_module().
inline constexpr const char* entryName = "varnok_documents_module";
inline constexpr const char* moduleFileName = "varnok-documents.so";

// A document of pictures (each at scale 1): one SVG of the first, or a PDF page each on the
// named page ("a4", "letter", "picture"; an unknown name is "picture") with its margin.
struct PictureDocument {
    bool svg = false;
    int scale = 1;
    std::string page;
    double marginMillimetres = 0;
};

struct Module {
    int version = 0;
    std::vector<std::uint8_t> (*picturesDocument)(const PictureDocument& document,
                                                  std::span<const IndexedImage> pictures) = nullptr;
    // A CUPS queue's spooler (an empty queue is the default queue); whileWaiting keeps the front
    // end going while a request waits.
    std::unique_ptr<JobSpooler> (*cupsSpooler)(const std::string& queue,
                                               std::function<void()> whileWaiting) = nullptr;
};

using Entry = const Module* (*)();

} // namespace varnok::documents
