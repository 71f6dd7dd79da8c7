#include "engine/panel_layout.hpp"

#include <algorithm>
#include <cmath>

namespace varnok::app {

namespace {

// The panel's sizes in lines of its text.
constexpr int rightNarrowest = 20; // widths at the right, in font sizes
constexpr int rightWidest = 32;
constexpr int rightTallest = 40;  // its height where the window is taller than the picture
constexpr int belowShortest = 14; // heights below the picture
constexpr int belowTallest = 40;
constexpr int belowWidest =
    40; // where the picture is narrower, so a small one keeps a usable panel

int marginFor(int text) {
    return std::max(10, text);
}

// The scale a picture gets in the room left for it; 0 where scale 1 does not fit.
int scaleIn(Size room, bool aspect) {
    const Size smallest = contentSize(ScreenMode::graphics, 1, aspect);
    if (room.width < smallest.width || room.height < smallest.height) {
        return 0;
    }
    return largestScaleFitting(room, aspect);
}

struct Sizes {
    int text = 0;
    int margin = 0;
};

int rightScale(Size area, bool aspect, Sizes s) {
    return scaleIn(
        {area.width - 3 * s.margin - rightNarrowest * s.text, area.height - 2 * s.margin}, aspect);
}

int belowScale(Size area, bool aspect, Sizes s) {
    return scaleIn({area.width - 2 * s.margin, area.height - 3 * s.margin - belowShortest * s.text},
                   aspect);
}

// The picture and the panel side by side, the pair centred, their tops level.
void placeRight(WindowLayout& layout, Size area, Size picture, Sizes s) {
    const int width = std::min(rightWidest * s.text, area.width - 3 * s.margin - picture.width);
    const int height =
        std::max(picture.height, std::min(area.height - 2 * s.margin, rightTallest * s.text));
    const int left = (area.width - picture.width - s.margin - width) / 2;
    const int top = (area.height - std::max(picture.height, height)) / 2;
    layout.screen = {left, top, picture.width, picture.height};
    layout.panel = {left + picture.width + s.margin, top, width, height};
}

// The panel under the picture, their left edges level, the pair centred.
void placeBelow(WindowLayout& layout, Size area, Size picture, Sizes s) {
    const int width =
        std::max(picture.width, std::min(area.width - 2 * s.margin, belowWidest * s.text));
    const int height = std::min(belowTallest * s.text, area.height - 3 * s.margin - picture.height);
    const int left = (area.width - width) / 2;
    const int top = (area.height - picture.height - s.margin - height) / 2;
    layout.screen = {left, top, picture.width, picture.height};
    layout.panel = {left, top + picture.height + s.margin, width, height};
}

} // namespace

int panelTextPixels(Size area, double desktopScale) {
    // The window's size as the desktop counts it, before its scale.
    const double scale = std::max(1.0, desktopScale);
    const int smaller = static_cast<int>(std::min(area.width, area.height) / scale);
    return static_cast<int>(std::lround(std::clamp(smaller / 56, 15, 30) * scale));
}

WindowLayout layoutWindow(Size area, ScreenMode mode, bool aspect, bool panelWanted,
                          double desktopScale) {
    WindowLayout layout;
    layout.screen = placeScreen(area, mode, aspect);
    if (!panelWanted) {
        return layout;
    }
    const int text = panelTextPixels(area, desktopScale);
    const Sizes sizes{text, marginFor(text)};
    const int right = rightScale(area, aspect, sizes);
    const int below = belowScale(area, aspect, sizes);
    if (right == 0 && below == 0) {
        return layout;
    }
    const bool wide = area.width * 3 > area.height * 4;
    layout.side = right > below || (right == below && wide) ? PanelSide::right : PanelSide::below;
    layout.textPixels = text;
    layout.margin = sizes.margin;
    const Size picture = contentSize(mode, layout.side == PanelSide::right ? right : below, aspect);
    if (layout.side == PanelSide::right) {
        placeRight(layout, area, picture, sizes);
    } else {
        placeBelow(layout, area, picture, sizes);
    }
    return layout;
}

Size firstWindowSize(int scale, bool aspect, bool panelWanted, double desktopScale) {
    const Size content = contentSize(ScreenMode::graphics, scale, aspect);
    if (!panelWanted) {
        return content;
    }
    // The text grows with the window, which grows with the text: twice settles it.
    Size size = content;
    for (int pass = 0; pass < 2; ++pass) {
        const int text = panelTextPixels(size, desktopScale);
        const int margin = marginFor(text);
        size = {content.width + 3 * margin + rightNarrowest * text, content.height + 2 * margin};
    }
    return size;
}

int largestFirstScale(Size area, bool aspect, bool panelWanted, double desktopScale) {
    int scale = largestScaleFitting(area, aspect);
    while (scale > 1) {
        const Size first = firstWindowSize(scale, aspect, panelWanted, desktopScale);
        if (first.width <= area.width && first.height <= area.height) {
            break;
        }
        --scale;
    }
    return scale;
}

} // namespace varnok::app
