/*
 * Plain 2D vector arithmetic on two floats. The binary operators build a new vector and the
 * compound ones change this one; the geometric helpers are composed from these, so distance is the
 * length of a difference. Angles are in radians throughout.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison: results that differ by rounding are unequal. Use equals for computed
    // values.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // The tolerance applies to each axis on its own, so the vectors may lie slightly further apart
    // than epsilon diagonally.
    bool equals(const Vec2& o, float epsilon = 1e-5f) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product: (1,0) with (0,1) gives 1, swapped it gives -1. The sign
    // tells on which side o lies.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // A zero vector has no direction and comes back as zero, which avoids dividing by 0.
    Vec2 getNormalized() const {
        float l = length();
        return l == 0.0f ? Vec2{} : Vec2{x / l, y / l};
    }
    // Angle of the vector in radians, from the x axis.
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle in radians from this vector to o.
    float getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }
    // Turns the offset from pivot and adds pivot back: (2,1) about (1,1) by pi/2 has offset (1,0),
    // which becomes (0,1), giving about (1,2).
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
        Vec2 d = *this - pivot;
        float c = std::cos(radians), s = std::sin(radians);
        return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    // t is not clamped: from (0,0) to (10,0), 0.5 gives (5,0) and 1.5 overshoots to (15,0).
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

} // namespace engine
