// The documents module's entry: the only symbol the shared object exports (everything else is
// built with hidden visibility).

#include "print_targets/cups/documents_module.hpp"
#include "pages/page_layout.hpp"
#include "pages/vector_pictures.hpp"
#include "print_targets/cups/cups_spooler.hpp"

namespace varnok::documents {

namespace {

// The table entry for exporting. One SVG or one PDF comes back as bytes, and nothing is written to
// disk here.
std::vector<std::uint8_t> picturesDocument(const PictureDocument& document,
                                           std::span<const IndexedImage> pictures) {
    // SVG takes the first picture alone and ignores page and margin. front() needs a non-empty
    // span, so the caller passes at least one picture.
    if (document.svg) {
        return pictureAsSvg(pictures.front(), document.scale);
    }
    PageSetup setup;
    setup.size = pageSizeNamed(document.page).value_or(PageSize::picture);
    setup.marginPoints = document.marginMillimetres * pointsPerMillimetre;
    return picturesAsPdf(pictures, document.scale, setup);
}

std::unique_ptr<JobSpooler> cupsSpooler(const std::string& queue,
                                        std::function<void()> whileWaiting) {
    return std::make_unique<cups::CupsSpooler>(queue, std::move(whileWaiting));
}

// The initialisers are positional and must follow the order of Module's fields.
constexpr Module theModule{moduleVersion, picturesDocument, cupsSpooler};

} // namespace

} // namespace varnok::documents

// C linkage leaves the name unmangled, so dlsym finds it under entryName; the two must change
// together.
extern "C" __attribute__((visibility("default"))) const varnok::documents::Module*
varnok_documents_module() {
    return &varnok::documents::theModule;
}
