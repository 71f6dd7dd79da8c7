#pragma once
// The PDF and SVG documents of varnok export, drawn by the pages library where the build has
// it; a build without cairo writes PNG only and says so.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "program/export_command.hpp"
#include "services/png_image.hpp"

namespace varnok::app {

bool documentsBuilt();

// The pictures (at scale 1) as one document: a PDF page each, or one SVG (of one picture).
// Raises PictureInputError where the build has no documents.
std::vector<std::uint8_t> exportDocument(const ExportCommand& command, PictureFormat format,
                                         std::span<const IndexedImage> pictures);

} // namespace varnok::app
