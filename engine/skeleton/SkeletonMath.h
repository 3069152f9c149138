/*
 * Lets code that keeps angles in degrees use the radian functions of cmath.
 */
#pragma once

#include <cmath>

namespace engine::skeleton {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float cosDeg(float degrees) { return std::cos(degrees * kDegToRad); }
inline float sinDeg(float degrees) { return std::sin(degrees * kDegToRad); }
inline float atan2Deg(float y, float x) { return std::atan2(y, x) * kRadToDeg; }

// The same angle in [-180, 180).
inline float wrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    // Takes off whole turns: 270 gives floor(450 / 360) = 1 and so -90, while 180 gives -180.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

} // namespace engine::skeleton
