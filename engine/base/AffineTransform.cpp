/*
 * Composes, inverts and applies 2D affine transforms. translated, rotated and scaled multiply on
 * the right, so the new step acts on a point before the existing transform does.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

// Takes the extremes of all four corners, since rotation or a negative scale can make any of them
// the outermost.
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::translated(float x, float y) const {
    // The offset passes through the existing transform: moving by 3 after a scale of 2 gives tx =
    // 6.
    return *this * AffineTransform(1, 0, 0, 1, x, y);
}

AffineTransform AffineTransform::rotated(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    return *this * AffineTransform(co, s, -s, co, 0, 0);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return *this * AffineTransform(sx, 0, 0, sy, 0, 0);
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    // For scale 2 with tx = 6, this gives scale 0.5 and tx = -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
