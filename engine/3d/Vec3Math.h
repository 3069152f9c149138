/*
 * Small free functions that return new values and leave their arguments alone; length, normalized
 * and lerp are built on the simpler ones.
 */
#pragma once

#include "engine/base/Vec3.h"

#include <cmath>

namespace engine::v3 {

// Vector arithmetic for the 3-D nodes.
inline Vec3 add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 mul(const Vec3& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: x cross y is z, y cross x is -z.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
// The zero vector stays zero.
inline Vec3 normalized(const Vec3& a) {
    const float n = length(a);
    return n > 0 ? mul(a, 1.0f / n) : a;
}
// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return add(a, mul(sub(b, a), t)); }
// The direction part of a transform (no translation).
inline Vec3 transformVector(const float* m, const Vec3& v) {
    // Column-major: m[0] to m[2] is where the x axis goes. The translation in m[12] to m[14] is
    // not read.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

} // namespace engine::v3
