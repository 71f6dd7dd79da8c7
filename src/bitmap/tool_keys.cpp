// The keys of the tools as the panel lists them. The tools' loops test their keys as they go
// (line_mode.cpp, circle_mode.cpp, rectangle_mode.cpp, zoom_in.cpp); these lines follow them,
// and the pointer's lines follow bitmap/bitmap_pointer.cpp.

#include "bitmap/shape_modes.hpp"

namespace varnok {

std::vector<std::string> toolKeyLines(InputMode mode) {
    switch (mode) {
    case InputMode::lineTool:
        return {"arrows  move, Enter set", "Space   clear the pixel", "Ctrl-M  mark, Ctrl-D line",
                "RShift+keypad  freehand", "Ctrl-B or Esc  leave",    "mouse: click moves,",
                "  drag draws freehand"};
    case InputMode::circleTool:
        return {"arrows  move",
                "Ctrl-M  mark the centre",
                "Ctrl-D  draw the circle",
                "Ctrl-S  slowly: a key stops",
                "Ctrl-B or Esc  leave",
                "mouse: click moves"};
    case InputMode::rectangleTool:
        return {"arrows  move", "Ctrl-M  mark a corner", "Ctrl-D  draw the rectangle",
                "Ctrl-B or Esc  leave", "mouse: click moves"};
    case InputMode::zoom:
        return {"arrows  move the dot", "Enter set, Space clear", "Ctrl-Z  end the zoom"};
    default:
        return {};
    }
}

} // namespace varnok
