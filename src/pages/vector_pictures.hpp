#pragma once
// Pictures of drawings as vector documents: every lit pixel run a filled rectangle, so the
// picture is sharp at any size. The pictures are those of the PNG export at scale 1; scale
// gives the points (PDF) or pixels (SVG) of one picture pixel.

#include <cstdint>
#include <span>
#include <vector>

#include "pages/page_layout.hpp"
#include "services/png_image.hpp"

namespace varnok {

// One page for each picture.
std::vector<std::uint8_t> picturesAsPdf(std::span<const IndexedImage> pictures, int scale,
                                        const PageSetup& setup);
std::vector<std::uint8_t> pictureAsSvg(const IndexedImage& picture, int scale);

} // namespace varnok
