/*
 * Makes PDF and SVG bytes through the documents module when VARNOK_PDF is defined. Otherwise
 * documentsBuilt returns false, which lets the option parser refuse those formats early.
 */
#include "program/export_documents.hpp"

#include "export/picture_sources.hpp"
#ifdef VARNOK_PDF
#include "print_targets/documents_loader.hpp"
#endif

namespace varnok::app {

#ifdef VARNOK_PDF

bool documentsBuilt() {
    return true;
}

std::vector<std::uint8_t> exportDocument(const ExportCommand& command, PictureFormat format,
                                         std::span<const IndexedImage> pictures) {
    // The pictures come at scale 1, so the scale travels with the document.
    const documents::PictureDocument document{format == PictureFormat::svg, command.scale,
                                              command.page, command.marginMillimetres};
    return documentsModule().picturesDocument(document, pictures);
}

#else

bool documentsBuilt() {
    return false;
}

std::vector<std::uint8_t> exportDocument(const ExportCommand&, PictureFormat,
                                         std::span<const IndexedImage>) {
    // Reached only by a caller that did not ask documentsBuilt first.
    throw PictureInputError("this build writes PNG pictures only");
}

#endif

} // namespace varnok::app
