#include <chrono>
#include <cmath>

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/shape_common.hpp"

namespace varnok {

namespace {
constexpr float degreesToRadians = 0.017453f;
constexpr float radiansToDegrees = 57.2957f;
// Points are drawn only strictly inside these bounds; the rest are skipped.
constexpr int leftBound = 16;
constexpr int rightBound = 280;
constexpr int topBound = 16;
constexpr int bottomBound = 186;
// A window draws a full circle in this time, whatever its radius: with the fast divisor under a
// second, with the slow one ten times as long, so that a key can end the arc where it should.
// The slow divisor advances a tenth as far a pass; each pass is paced by its share of the
// circle's time.
constexpr double fullCircleMicroseconds = 800000.0;
constexpr double slowCircleMicroseconds = 8000000.0;

struct Arc {
    Int radius;
    Int startAngle;
    Int endAngle;
    Int step;
};

Arc arcFor(Context& ctx, int divisor) {
    BitmapModeState& b = ctx.state.bitmap;
    const Int dx = sub16(b.pixelCursorX, b.referenceX);
    const Int dy = sub16(b.pixelCursorY, b.referenceY);
    const float fx = dx;
    const float fy = dy;
    Arc arc{};
    arc.radius = floorToInt(std::sqrt(fy * fy + fx * fx));
    b.arcStartAngle = arcStartAngle(dx, dy, b.arcStartAngle);
    arc.startAngle = b.arcStartAngle;
    arc.endAngle = add16(arc.startAngle, 360);
    arc.step = arcAngleStep(arc.radius, divisor);
    return arc;
}

void plotArcPoint(Context& ctx, const Arc& arc, float t) {
    const BitmapModeState& b = ctx.state.bitmap;
    const float u = t * degreesToRadians;
    const float r = arc.radius;
    const Int ox = roundToInt(r * std::cos(u));
    const Int oy = roundToInt(-r * std::sin(u));
    const Int px = add16(add16(ox, b.referenceX), 4);
    if (px <= leftBound || px >= rightBound) {
        return;
    }
    const Int py = add16(add16(oy, b.referenceY), 3);
    if (py > topBound && py < bottomBound) {
        setPixel(ctx.screen, px, py, 3);
    }
}
} // namespace

Int arcAngleStep(Int radius, int divisor) {
    return roundToInt(divideSingle(static_cast<float>(divisor), radius) + 0.5f);
}

Int arcStartAngle(Int dx, Int dy, Int previous) {
    if (dx == 0) {
        return dy > 0 ? Int{270} : dy < 0 ? Int{90} : previous;
    }
    // Angles grow anticlockwise on the screen, with y pointing up.
    const float slope = divideSingle(static_cast<float>(sub16(0, dy)), static_cast<float>(dx));
    const Int angle = roundToInt(std::atan(slope) * radiansToDegrees);
    return dx < 0 ? add16(angle, 180) : angle;
}

Next drawArc(Context& ctx, int divisor) {
    BitmapModeState& b = ctx.state.bitmap;
    // Captured here so that a radius of 0, which fails below and resumes at the key wait, leaves
    // the next key the cell as it stands instead of the one the box left at Ctrl-C.
    captureCursorCell(ctx);
    const Arc arc = arcFor(ctx, divisor);
    const float step = arc.step;
    const float advance = divisor == 2 ? step - 0.9f * step : step;
    const double circle = divisor == 2 ? slowCircleMicroseconds : fullCircleMicroseconds;
    const auto pace = std::chrono::microseconds(static_cast<long long>(circle * advance / 360.0));
    for (float t = arc.startAngle; t <= arc.endAngle;) {
        plotArcPoint(ctx, arc, t);
        ctx.host.paceStep(pace);
        const Key key = readKeyIn(ctx, InputMode::working, Poll::busy);
        if (!key.none()) {
            ctx.state.keyText = key; // consumed, not acted on: this pass is the last
            t = arc.endAngle;
        }
        if (divisor == 2) {
            t = t - 0.9f * step;
        }
        t = t + step;
    }
    eraseEdgeMarks(ctx);
    b.pixelCursorX = b.referenceX;
    b.pixelCursorY = b.referenceY;
    erasePixelCursor(ctx);
    return leaveShapeMode(ctx);
}

} // namespace varnok
