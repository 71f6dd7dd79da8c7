#include <vector>

#include "machine/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

namespace {
constexpr std::uint8_t border = 3;

struct Span {
    int y;
    int left;
    int right;
};

// The tile is aligned on the screen, not on the seed: its phase comes from absolute x and y.
std::uint8_t tileColour(const Tile& tile, int x, int y) {
    return static_cast<std::uint8_t>((tile[static_cast<std::size_t>(y % 4)] >> (6 - 2 * (x % 4))) &
                                     3);
}

Span spanThrough(const Screen& screen, int x, int y) {
    Span span{y, x, x};
    while (span.left > 0 && screen.pixel(span.left - 1, y) != border) {
        --span.left;
    }
    while (span.right < screen.width() - 1 && screen.pixel(span.right + 1, y) != border) {
        ++span.right;
    }
    return span;
}

bool holdsTile(const Screen& screen, const Span& span, const Tile& tile) {
    for (int x = span.left; x <= span.right; ++x) {
        if (screen.pixel(x, span.y) != tileColour(tile, x, span.y)) {
            return false;
        }
    }
    return true;
}

void paintSpan(Screen& screen, const Span& span, const Tile& tile) {
    for (int x = span.left; x <= span.right; ++x) {
        storePixel(screen, x, span.y, tileColour(tile, x, span.y));
    }
}

// Every run of non-border pixels in row y that touches the columns of the span.
void pushNeighbours(const Screen& screen, const Span& span, int y, std::vector<Span>& pending) {
    if (y < 0 || y >= Screen::height) {
        return;
    }
    int x = span.left;
    while (x <= span.right) {
        if (screen.pixel(x, y) == border) {
            ++x;
            continue;
        }
        Span next = spanThrough(screen, x, y);
        pending.push_back(next);
        x = next.right + 1;
    }
}
} // namespace

void paintRegion(Screen& screen, int x, int y, const Tile& tile) {
    requireGraphicsMode(screen);
    screen.lastX = x;
    screen.lastY = y;
    if (!onScreen(screen, x, y) || screen.pixel(x, y) == border) {
        return;
    }
    // The neighbours are found before the span is painted, so a tile's own colour-3 pixels
    // never cut the region apart; a span that already shows the tile ends its branch.
    std::vector<Span> pending{spanThrough(screen, x, y)};
    while (!pending.empty()) {
        Span span = pending.back();
        pending.pop_back();
        if (holdsTile(screen, span, tile)) {
            continue;
        }
        pushNeighbours(screen, span, span.y - 1, pending);
        pushNeighbours(screen, span, span.y + 1, pending);
        paintSpan(screen, span, tile);
    }
}

} // namespace varnok
