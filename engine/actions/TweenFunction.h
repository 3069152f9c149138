#pragma once

#include <span>

namespace engine::tweenfunc {

// The numbered ease curves used by timelines. The numbers are part of the data format: never renumber.
enum class TweenType_e : int {
    CUSTOM_EASING = -1, // a curve of cubic Bézier segments given by control points (see customEase)
    LINEAR = 0,
    SINE_EASE_IN = 1,
    SINE_EASE_OUT = 2,
    SINE_EASE_IN_OUT = 3,
    QUAD_EASE_IN = 4,
    QUAD_EASE_OUT = 5,
    QUAD_EASE_IN_OUT = 6,
    CUBIC_EASE_IN = 7,
    CUBIC_EASE_OUT = 8,
    CUBIC_EASE_IN_OUT = 9,
    QUART_EASE_IN = 10,
    QUART_EASE_OUT = 11,
    QUART_EASE_IN_OUT = 12,
    QUINT_EASE_IN = 13,
    QUINT_EASE_OUT = 14,
    QUINT_EASE_IN_OUT = 15,
    EXPO_EASE_IN = 16,
    EXPO_EASE_OUT = 17,
    EXPO_EASE_IN_OUT = 18,
    CIRC_EASE_IN = 19,
    CIRC_EASE_OUT = 20,
    CIRC_EASE_IN_OUT = 21,
    ELASTIC_EASE_IN = 22,
    ELASTIC_EASE_OUT = 23,
    ELASTIC_EASE_IN_OUT = 24,
    BACK_EASE_IN = 25,
    BACK_EASE_OUT = 26,
    BACK_EASE_IN_OUT = 27,
    BOUNCE_EASE_IN = 28,
    BOUNCE_EASE_OUT = 29,
    BOUNCE_EASE_IN_OUT = 30,
    TWEEN_EASING_MAX = 31, // one past the last numbered curve
};

inline constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// Every curve maps 0 to 0 and 1 to 1. "In" curves start slowly, "out" curves end slowly, "in-out"
// curves do both and pass through (0.5, 0.5); each out curve is the in curve turned half round:
// out(t) = 1 - in(1 - t).
float linear(float t);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);
float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);
float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);
float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);
// 2^(10 (t - 1)) and its mirror; exactly 0 at 0 and 1 at 1.
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);
// A decaying sine of the given period, amplitude 1.
float elasticEaseIn(float t, float period = DEFAULT_ELASTIC_PERIOD);
float elasticEaseOut(float t, float period = DEFAULT_ELASTIC_PERIOD);
float elasticEaseInOut(float t, float period = DEFAULT_ELASTIC_PERIOD);
// Overshoots by the usual 1.70158 (1.70158 × 1.525 for in-out).
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
// Rate curves: t^rate, t^(1/rate) and the in-out joint of t^rate; rate 1 is linear.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

// A curve made of cubic Bézier segments, as a flat list x0, y0, x1, y1, … of points: the first point,
// then for each segment its two control points and its end (1 + 3n points). A list of independent
// segments of four points each (start, control, control, end) is read too. The segment whose x range
// holds t is solved for x = t and its y returned. Too few points give the linear curve.
float customEase(float t, std::span<const float> points);

// The curve of a number. params holds the period for the elastic curves (empty: the default) and the
// points for CUSTOM_EASING. An unknown number gives the linear curve.
float tweenTo(float t, TweenType_e type, std::span<const float> params = {});

// The curve that runs this one backwards in time (in and out swapped).
constexpr TweenType_e reverseOf(TweenType_e type) {
    int n = static_cast<int>(type);
    if (n < 1 || n >= static_cast<int>(TweenType_e::TWEEN_EASING_MAX)) return type;
    // Families of three from 1: in, out, in-out.
    switch ((n - 1) % 3) {
    case 0: return static_cast<TweenType_e>(n + 1);
    case 1: return static_cast<TweenType_e>(n - 1);
    default: return type;
    }
}

} // namespace engine::tweenfunc
