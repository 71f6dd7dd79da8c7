#include "program/export_documents.hpp"

#include "export/picture_sources.hpp"
#ifdef VARNOK_PDF
#include "pages/page_layout.hpp"
#include "pages/vector_pictures.hpp"
#endif

namespace varnok::app {

#ifdef VARNOK_PDF

bool documentsBuilt() {
    return true;
}

std::vector<std::uint8_t> exportDocument(const ExportCommand& command, PictureFormat format,
                                         std::span<const IndexedImage> pictures) {
    if (format == PictureFormat::svg) {
        return pictureAsSvg(pictures.front(), command.scale);
    }
    PageSetup setup;
    setup.size = pageSizeNamed(command.page).value_or(PageSize::picture);
    setup.marginPoints = command.marginMillimetres * pointsPerMillimetre;
    return picturesAsPdf(pictures, command.scale, setup);
}

#else

bool documentsBuilt() {
    return false;
}

std::vector<std::uint8_t> exportDocument(const ExportCommand&, PictureFormat,
                                         std::span<const IndexedImage>) {
    throw PictureInputError("this build writes PNG pictures only");
}

#endif

} // namespace varnok::app
