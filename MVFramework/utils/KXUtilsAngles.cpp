/*
 * Converts between radians and degrees, finds the direction from p2 to p1, and measures the gap
 * between two headings. twoPointRadian cannot tell opposite directions apart; the Normal variants
 * use the signs of dx and dy to cover the full turn.
 */
#include "MVFramework/utils/KXUtils.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

float KXUtils::radianToDegree(float radian) { return radian * kDegreesPerRadian; }

float KXUtils::degreeToRadian(float degree) { return degree * kRadiansPerDegree; }

float KXUtils::twoPointRadian(const engine::Vec2* p1, const engine::Vec2* p2) {
    float dx = p1->x - p2->x;
    float dy = p1->y - p2->y;
    if (dy == 0.0f) return 0.0f;
    if (dx == 0.0f) return kHalfPi;
    return std::atan(dy / dx);
}

float KXUtils::twoPointRadianNormal(const engine::Vec2* p1, const engine::Vec2* p2) {
    float dx = p1->x - p2->x;
    float dy = p1->y - p2->y;
    float angle = twoPointRadian(p1, p2);
    if (dx > 0.0f) {
        if (dy <= 0.0f && angle < 0.0f) angle += kTwoPi;
    } else if (dy <= 0.0f || angle < 0.0f) {
        // For dx = -1 and dy = 1, atan gives -45 degrees and half a turn makes it 135.
        angle += kPi;
    }
    return angle;
}

float KXUtils::twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2) {
    return twoPointRadianNormal(&p1, &p2) * kDegreesPerRadian;
}

// Takes the shorter way round: 10 and 350 differ by -340, which becomes 20.
float KXUtils::subDegree(float a, float b) {
    float d = a - b;
    if (d < -180.0f) return d + 360.0f;
    if (d < 0.0f) return -d;
    if (d > 180.0f) return 360.0f - d;
    return d;
}
