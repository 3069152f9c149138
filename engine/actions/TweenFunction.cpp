/*
 * Maps progress t to an eased progress with one stateless formula per curve. The in-out curves are
 * split at t = 0.5: t is doubled so that each half runs over a range of length one, and each half
 * supplies 0.5 of the result. tweenTo picks a curve by its number and passes t on unclamped.
 * customEase has no closed formula: it finds the segment holding t, then solveSegment searches for
 * the matching curve parameter. The rate curves are called directly, as tweenTo has no case for
 * them.
 */
#include "engine/actions/TweenFunction.h"

#include <cmath>
#include <numbers>

namespace engine::tweenfunc {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
} // namespace

float linear(float t) { return t; }

float sineEaseIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
float sineEaseOut(float t) { return std::sin(t * kHalfPi); }
float sineEaseInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadEaseIn(float t) { return t * t; }
float quadEaseOut(float t) { return -t * (t - 2.0f); }
// The halves are two parabolas meeting at 0.5. For t = 0.75 the doubled value is 1.5, shifted to
// 0.5, and -0.5 * (0.5 * -1.5 - 1) gives 0.875.
float quadEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float cubicEaseIn(float t) { return t * t * t; }
float cubicEaseOut(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}
float cubicEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    // Shifting by 2 puts the second half on -1..0, so the cube climbs from -1 to 0 and the result
    // from 0.5 to 1. For t = 0.75, t becomes -0.5 and the result 0.9375.
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float quartEaseIn(float t) { return t * t * t * t; }
float quartEaseOut(float t) {
    t -= 1.0f;
    return 1.0f - t * t * t * t;
}
float quartEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    // An even power loses the sign of the shifted t, so the term is subtracted from 1, where the
    // cubic and quintic forms add it.
    return 1.0f - 0.5f * t * t * t * t;
}

float quintEaseIn(float t) { return t * t * t * t * t; }
float quintEaseOut(float t) {
    t -= 1.0f;
    return t * t * t * t * t + 1.0f;
}
float quintEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so that end is returned exactly.
float expoEaseIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float expoEaseOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float expoEaseInOut(float t) {
    // Both ends need the exact return: the halves would miss 0 and 1 by 0.5 * 2^-10.
    if (t == 0.0f || t == 1.0f) return t;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
    return 1.0f - 0.5f * std::exp2(-10.0f * (t - 1.0f));
}

// t must stay within -1..1; beyond it the root is taken of a negative number and gives NaN.
float circEaseIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float circEaseOut(float t) {
    t -= 1.0f;
    return std::sqrt(1.0f - t * t);
}
float circEaseInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - t * t));
    t -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float elasticEaseIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the negated
    // product reaches exactly the end value 1. The period is a divisor and must not be 0.
    float shift = period / 4.0f;
    t -= 1.0f;
    return -std::exp2(10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}
float elasticEaseOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    float shift = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}
float elasticEaseInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    float shift = period / 4.0f;
    // Moves t to -1..1 with the joint at 0. There the wave is -1, so both branches come to 0.5 and
    // the curve has no jump.
    t = t * 2.0f - 1.0f;
    float wave = std::sin((t - shift) * 2.0f * kPi / period);
    if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
    return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
}

float backEaseIn(float t) {
    const float o = BACK_OVERSHOOT;
    // Negative while t is below o / (o + 1), about 0.63: at t = 0.5 it is 0.25 * (1.35079 -
    // 1.70158), about -0.088. Code using the result must accept values outside 0..1.
    return t * t * ((o + 1.0f) * t - o);
}
float backEaseOut(float t) {
    const float o = BACK_OVERSHOOT;
    t -= 1.0f;
    return t * t * ((o + 1.0f) * t + o) + 1.0f;
}
float backEaseInOut(float t) {
    const float o = BACK_OVERSHOOT * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * ((o + 1.0f) * t - o);
    t -= 2.0f;
    return 0.5f * (t * t * ((o + 1.0f) * t + o) + 2.0f);
}

// Four parabolas of equal steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75. Each later one is centred in its own range and raised so that it touches 1 at both edges:
// the second dips to 0.75 and, 0.5 / 2.75 from its centre, adds 0.25. Changing one constant alone
// breaks the joints.
float bounceEaseOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    // Holds the end at exactly 1; the last parabola would rise above it for larger t.
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceEaseIn(float t) { return 1.0f - bounceEaseOut(1.0f - t); }
float bounceEaseInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceEaseIn(t * 2.0f);
    return 0.5f * bounceEaseOut(t * 2.0f - 1.0f) + 0.5f;
}

float easeIn(float t, float rate) { return std::pow(t, rate); }
// The inverse of easeIn at the same rate: with rate 2, 0.25 gives 0.5, and easeIn takes 0.5 back
// to 0.25. A rate of 0 would divide by zero.
float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }
float easeInOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

namespace {

struct Point {
    float x, y;
};

// One coordinate of a cubic Bézier at parameter s; the weights sum to 1, so s = 0 gives a and s =
// 1 gives d.
float bezier(float a, float b, float c, float d, float s) {
    float u = 1.0f - s;
    return u * u * u * a + 3.0f * u * u * s * b + 3.0f * u * s * s * c + s * s * s * d;
}

// y of the segment p0..p3 where its x equals t; x is taken to grow along the segment.
float solveSegment(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t) {
    float lo = 0.0f, hi = 1.0f, s = 0.5f;
    // Bisection: each round halves the range of s that holds the solution. The fixed count bounds
    // the work even when x never equals t exactly.
    for (int i = 0; i < 40; ++i) {
        s = 0.5f * (lo + hi);
        float x = bezier(p0.x, p1.x, p2.x, p3.x, s);
        if (x < t) {
            lo = s;
        } else {
            hi = s;
        }
    }
    return bezier(p0.y, p1.y, p2.y, p3.y, 0.5f * (lo + hi));
}

} // namespace

float customEase(float t, std::span<const float> flat) {
    // Two floats make a point, so an odd float at the end is ignored.
    const std::size_t count = flat.size() / 2;
    auto at = [&](std::size_t i) { return Point{flat[2 * i], flat[2 * i + 1]}; };
    // Chained (1 + 3n points) or independent (4n points) segments.
    std::size_t stride, segments;
    // Chained is tested first and wins where a count fits both forms. 7 points give two chained
    // segments sharing the middle point; 8 points fail this test and give two independent ones.
    if (count >= 4 && (count - 1) % 3 == 0) {
        stride = 3;
        segments = (count - 1) / 3;
    } else if (count >= 4 && count % 4 == 0) {
        stride = 4;
        segments = count / 4;
    } else {
        return t;
    }
    for (std::size_t k = 0; k < segments; ++k) {
        std::size_t i = k * stride;
        Point p0 = at(i), p3 = at(i + 3);
        // Takes the first segment that ends at or after t; the last one also takes any t beyond
        // it.
        if (t <= p3.x || k + 1 == segments) {
            // Covers t before the curve and t in a gap between independent segments, which gets
            // the start value of the next one. It also keeps solveSegment to t strictly inside the
            // x range.
            if (t <= p0.x) return p0.y;
            if (t >= p3.x) return p3.y;
            return solveSegment(p0, at(i + 1), at(i + 2), p3, t);
        }
    }
    return t;
}

float tweenTo(float t, TweenType_e type, std::span<const float> params) {
    // Read before the switch but used by the elastic cases only; for CUSTOM_EASING the same slot
    // is the x of the first point.
    float period = params.empty() ? DEFAULT_ELASTIC_PERIOD : params[0];
    switch (type) {
    case TweenType_e::CUSTOM_EASING: return customEase(t, params);
    case TweenType_e::LINEAR: return linear(t);
    case TweenType_e::SINE_EASE_IN: return sineEaseIn(t);
    case TweenType_e::SINE_EASE_OUT: return sineEaseOut(t);
    case TweenType_e::SINE_EASE_IN_OUT: return sineEaseInOut(t);
    case TweenType_e::QUAD_EASE_IN: return quadEaseIn(t);
    case TweenType_e::QUAD_EASE_OUT: return quadEaseOut(t);
    case TweenType_e::QUAD_EASE_IN_OUT: return quadEaseInOut(t);
    case TweenType_e::CUBIC_EASE_IN: return cubicEaseIn(t);
    case TweenType_e::CUBIC_EASE_OUT: return cubicEaseOut(t);
    case TweenType_e::CUBIC_EASE_IN_OUT: return cubicEaseInOut(t);
    case TweenType_e::QUART_EASE_IN: return quartEaseIn(t);
    case TweenType_e::QUART_EASE_OUT: return quartEaseOut(t);
    case TweenType_e::QUART_EASE_IN_OUT: return quartEaseInOut(t);
    case TweenType_e::QUINT_EASE_IN: return quintEaseIn(t);
    case TweenType_e::QUINT_EASE_OUT: return quintEaseOut(t);
    case TweenType_e::QUINT_EASE_IN_OUT: return quintEaseInOut(t);
    case TweenType_e::EXPO_EASE_IN: return expoEaseIn(t);
    case TweenType_e::EXPO_EASE_OUT: return expoEaseOut(t);
    case TweenType_e::EXPO_EASE_IN_OUT: return expoEaseInOut(t);
    case TweenType_e::CIRC_EASE_IN: return circEaseIn(t);
    case TweenType_e::CIRC_EASE_OUT: return circEaseOut(t);
    case TweenType_e::CIRC_EASE_IN_OUT: return circEaseInOut(t);
    case TweenType_e::ELASTIC_EASE_IN: return elasticEaseIn(t, period);
    case TweenType_e::ELASTIC_EASE_OUT: return elasticEaseOut(t, period);
    case TweenType_e::ELASTIC_EASE_IN_OUT: return elasticEaseInOut(t, period);
    case TweenType_e::BACK_EASE_IN: return backEaseIn(t);
    case TweenType_e::BACK_EASE_OUT: return backEaseOut(t);
    case TweenType_e::BACK_EASE_IN_OUT: return backEaseInOut(t);
    case TweenType_e::BOUNCE_EASE_IN: return bounceEaseIn(t);
    case TweenType_e::BOUNCE_EASE_OUT: return bounceEaseOut(t);
    case TweenType_e::BOUNCE_EASE_IN_OUT: return bounceEaseInOut(t);
    // Breaks out to the linear return below, where values without a case end up too.
    case TweenType_e::TWEEN_EASING_MAX: break;
    }
    return t;
}

} // namespace engine::tweenfunc
