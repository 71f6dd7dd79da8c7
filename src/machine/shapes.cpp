/*
 * Draws lines, boxes and pen paths in graphics mode. All three go through traceLine, which clips
 * pixel by pixel, and then endAt, which records the last point and colour. A path carries its
 * position from command to command through that last point, so it starts where the previous
 * drawing ended.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "machine/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

namespace {
struct Point {
    int x;
    int y;
};

bool before(Point a, Point b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// An integer line through both end points. It is always traced from the same end, so a line
// drawn again from its other end (to erase it, say) covers exactly the same pixels.
void traceLine(Screen& screen, Point from, Point to, std::uint8_t colour) {
    if (before(to, from)) {
        std::swap(from, to);
    }
    // Widened before subtracting, because the distance between two int coordinates can exceed an
    // int.
    long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    int sx = from.x < to.x ? 1 : -1;
    int sy = from.y < to.y ? 1 : -1;
    long long error = dx + dy;
    Point p = from;
    for (;;) {
        plotClipped(screen, p.x, p.y, colour);
        if (p.x == to.x && p.y == to.y) {
            return;
        }
        // Both tests use the value from before either step, so one pass may move in x and y
        // together. From (0, 0) to (2, 1) the error starts at 2 - 1 = 1 and the pixels are (0, 0),
        // (1, 1) and (2, 1).
        long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}

void endAt(Screen& screen, Point last, std::uint8_t colour) {
    screen.lastX = last.x;
    screen.lastY = last.y;
    screen.drawingColour = colour;
}

struct PathStep {
    Point direction;
    int count;
};

// One command of a pen path: a letter R, L, D or U and a count (1 when left out).
PathStep parseStep(std::string_view word) {
    PathStep step{{0, 0}, 1};
    switch (std::toupper(static_cast<unsigned char>(word.front()))) {
    case 'R':
        step.direction = {1, 0};
        break;
    case 'L':
        step.direction = {-1, 0};
        break;
    case 'D':
        step.direction = {0, 1};
        break;
    case 'U':
        step.direction = {0, -1};
        break;
    default:
        fail(err::illegalFunctionCall);
    }
    if (word.size() > 1) {
        // Drops the default of 1, which would otherwise become the leading digit and turn R5 into
        // 15.
        step.count = 0;
        for (char c : word.substr(1)) {
            // The size is tested before the next digit is added, so the count can never pass
            // 327679 and the multiplication cannot overflow an int.
            if (c < '0' || c > '9' || step.count > 32767) {
                fail(err::illegalFunctionCall);
            }
            step.count = step.count * 10 + (c - '0');
        }
    }
    return step;
}
} // namespace

void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    requireGraphicsMode(screen);
    std::uint8_t c = colourOf(colour);
    traceLine(screen, {x1, y1}, {x2, y2}, c);
    // Uses the end the caller gave, even when traceLine swapped its own copies and finished at the
    // other one.
    endAt(screen, {x2, y2}, c);
}

void drawBox(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    requireGraphicsMode(screen);
    std::uint8_t c = colourOf(colour);
    traceLine(screen, {x1, y1}, {x2, y1}, c);
    traceLine(screen, {x1, y2}, {x2, y2}, c);
    traceLine(screen, {x1, y1}, {x1, y2}, c);
    traceLine(screen, {x2, y1}, {x2, y2}, c);
    endAt(screen, {x2, y2}, c);
}

void drawPath(Screen& screen, std::string_view path) {
    requireGraphicsMode(screen);
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == ' ') {
            ++at;
            continue;
        }
        // For the last command find returns npos, which min turns into the end of the path.
        std::size_t end = std::min(path.find(' ', at), path.size());
        PathStep step = parseStep(path.substr(at, end - at));
        Point from{screen.lastX, screen.lastY};
        Point to{from.x + step.direction.x * step.count, from.y + step.direction.y * step.count};
        traceLine(screen, from, to, screen.drawingColour);
        // Moves the starting point for the next command. R3 from (10, 10) draws four pixels and
        // ends at (13, 10), where a following D2 begins. Commands already drawn stay if a later
        // one fails.
        endAt(screen, to, screen.drawingColour);
        at = end;
    }
}

} // namespace varnok
