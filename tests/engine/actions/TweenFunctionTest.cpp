/*
 * Tests the tween curves as pure functions of progress, without nodes or frames. Hand-computed
 * samples fix the shape of the curves, symmetry checks tie the in, out and in-out forms together,
 * and a table fixes the number of each curve. The rest covers curves with parameters and the
 * custom curve built from Bezier points. Both the named functions and the tweenTo dispatcher are
 * called, so a wrong entry in the dispatch is told apart from a wrong formula.
 */
#include "engine/actions/TweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tf = engine::tweenfunc;
using tf::TweenType_e;

namespace {

// One point on one curve. For the in-out forms each half is the plain curve at half size: quad
// in-out at 0.25 is 0.5 * (2 * 0.25)² = 0.125. Circular in at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
struct Sample {
    TweenType_e type;
    float t;
    float expected;
};

// Values worked out by hand from each curve's closed form.
const std::vector<Sample> kSamples = {
    {TweenType_e::LINEAR, 0.3f, 0.3f},
    {TweenType_e::SINE_EASE_IN, 0.5f, 1.0f - std::sqrt(0.5f)},
    {TweenType_e::SINE_EASE_OUT, 0.5f, std::sqrt(0.5f)},
    {TweenType_e::SINE_EASE_IN_OUT, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
    {TweenType_e::QUAD_EASE_IN, 0.5f, 0.25f},
    {TweenType_e::QUAD_EASE_OUT, 0.5f, 0.75f},
    {TweenType_e::QUAD_EASE_IN_OUT, 0.25f, 0.125f},
    {TweenType_e::QUAD_EASE_IN_OUT, 0.75f, 0.875f},
    {TweenType_e::CUBIC_EASE_IN, 0.5f, 0.125f},
    {TweenType_e::CUBIC_EASE_OUT, 0.5f, 0.875f},
    {TweenType_e::CUBIC_EASE_IN_OUT, 0.25f, 0.0625f},
    {TweenType_e::QUART_EASE_IN, 0.5f, 0.0625f},
    {TweenType_e::QUART_EASE_OUT, 0.5f, 0.9375f},
    {TweenType_e::QUART_EASE_IN_OUT, 0.75f, 0.96875f},
    {TweenType_e::QUINT_EASE_IN, 0.5f, 0.03125f},
    {TweenType_e::QUINT_EASE_OUT, 0.5f, 0.96875f},
    {TweenType_e::QUINT_EASE_IN_OUT, 0.25f, 0.015625f},
    {TweenType_e::EXPO_EASE_IN, 0.5f, 0.03125f},
    {TweenType_e::EXPO_EASE_OUT, 0.5f, 0.96875f},
    {TweenType_e::EXPO_EASE_IN_OUT, 0.25f, 0.015625f},
    {TweenType_e::CIRC_EASE_IN, 0.6f, 0.2f},
    {TweenType_e::CIRC_EASE_OUT, 0.4f, 0.8f},
    {TweenType_e::CIRC_EASE_IN_OUT, 0.3f, 0.1f},
    // sin((0.5 - 0.075) * 2π / 0.3) = sin(150°) = 0.5
    {TweenType_e::ELASTIC_EASE_OUT, 0.5f, 1.0f + 0.5f / 32.0f},
    {TweenType_e::ELASTIC_EASE_IN, 0.5f, -0.5f / 32.0f},
    {TweenType_e::ELASTIC_EASE_IN_OUT, 0.25f, -0.25f / 32.0f},
    {TweenType_e::BACK_EASE_IN, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {TweenType_e::BACK_EASE_OUT, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {TweenType_e::BACK_EASE_IN_OUT, 0.25f, 0.5f * 0.25f * ((2.5949095f + 1.0f) * 0.5f - 2.5949095f)},
    {TweenType_e::BOUNCE_EASE_OUT, 0.2f, 7.5625f * 0.04f},
    {TweenType_e::BOUNCE_EASE_OUT, 0.5f, 0.765625f},
    {TweenType_e::BOUNCE_EASE_OUT, 0.8f, 7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
    {TweenType_e::BOUNCE_EASE_OUT, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
    {TweenType_e::BOUNCE_EASE_IN, 0.5f, 0.234375f},
    {TweenType_e::BOUNCE_EASE_IN_OUT, 0.75f, 0.5f + 0.5f * 0.765625f},
};

// The enumerator after the last curve serves as the count, so the curves must stay numbered from 0
// without gaps. The custom curve lies outside this range.
constexpr int kCurveCount = static_cast<int>(TweenType_e::TWEEN_EASING_MAX);

} // namespace

TEST(TweenFunction, CurvesMatchTheirFormulas) {
    for (const Sample& s : kSamples) {
        // Goes through the dispatcher, so this checks the formula and the choice of curve
        // together. The tolerance leaves room for float rounding.
        EXPECT_NEAR(tf::tweenTo(s.t, s.type), s.expected, 2e-6f)
            << "curve " << static_cast<int>(s.type) << " at " << s.t;
    }
}

TEST(TweenFunction, EveryCurveRunsFromZeroToOneAndOutMirrorsIn) {
    for (int n = 0; n < kCurveCount; ++n) {
        auto type = static_cast<TweenType_e>(n);
        // The start must be exactly zero so that nothing jumps on the first update, while the end
        // may differ by rounding.
        EXPECT_EQ(tf::tweenTo(0.0f, type), 0.0f) << n;
        EXPECT_NEAR(tf::tweenTo(1.0f, type), 1.0f, 1e-6f) << n;
    }
    // Relies on the numbering: 0 is linear, then come groups of three in the order in, out,
    // in-out. The in curves are therefore 1, 4, 7 and so on up to 28.
    for (int in = 1; in < kCurveCount; in += 3) {
        auto inType = static_cast<TweenType_e>(in);
        auto outType = static_cast<TweenType_e>(in + 1);
        auto inOut = static_cast<TweenType_e>(in + 2);
        EXPECT_EQ(tf::reverseOf(inType), outType);
        EXPECT_EQ(tf::reverseOf(outType), inType);
        // An in-out curve looks the same from both ends, so it is its own reverse.
        EXPECT_EQ(tf::reverseOf(inOut), inOut);
        EXPECT_NEAR(tf::tweenTo(0.5f, inOut), 0.5f, 1e-6f) << in + 2;
        for (float t : {0.1f, 0.35f, 0.7f, 0.9f}) {
            // Out is the in curve turned by half a circle. For the quadratic pair at 0.1, in(0.9)
            // = 0.81, so out(0.1) = 0.19.
            EXPECT_NEAR(tf::tweenTo(t, outType), 1.0f - tf::tweenTo(1.0f - t, inType), 2e-6f) << in << " at " << t;
            // The same turn maps an in-out curve onto itself, which also forces the value 0.5 at
            // the middle.
            EXPECT_NEAR(tf::tweenTo(t, inOut), 1.0f - tf::tweenTo(1.0f - t, inOut), 2e-6f) << in + 2 << " at " << t;
        }
    }
}

TEST(TweenFunction, NumbersNameTheDocumentedCurves) {
    // One sample that tells the families and their directions apart.
    const float t = 0.3f;
    // The numbers are written out instead of the enumerators, so moving an enumerator fails here
    // even if every use by name still works.
    const std::vector<std::pair<int, float>> table = {
        {0, tf::linear(t)},           {1, tf::sineEaseIn(t)},      {2, tf::sineEaseOut(t)},
        {3, tf::sineEaseInOut(t)},    {4, tf::quadEaseIn(t)},      {5, tf::quadEaseOut(t)},
        {6, tf::quadEaseInOut(t)},    {7, tf::cubicEaseIn(t)},     {8, tf::cubicEaseOut(t)},
        {9, tf::cubicEaseInOut(t)},   {10, tf::quartEaseIn(t)},    {11, tf::quartEaseOut(t)},
        {12, tf::quartEaseInOut(t)},  {13, tf::quintEaseIn(t)},    {14, tf::quintEaseOut(t)},
        {15, tf::quintEaseInOut(t)},  {16, tf::expoEaseIn(t)},     {17, tf::expoEaseOut(t)},
        {18, tf::expoEaseInOut(t)},   {19, tf::circEaseIn(t)},     {20, tf::circEaseOut(t)},
        {21, tf::circEaseInOut(t)},   {22, tf::elasticEaseIn(t)},  {23, tf::elasticEaseOut(t)},
        {24, tf::elasticEaseInOut(t)}, {25, tf::backEaseIn(t)},    {26, tf::backEaseOut(t)},
        {27, tf::backEaseInOut(t)},   {28, tf::bounceEaseIn(t)},   {29, tf::bounceEaseOut(t)},
        {30, tf::bounceEaseInOut(t)},
    };
    // A curve added to the enum without a row in the table stops the test here.
    ASSERT_EQ(static_cast<int>(table.size()), kCurveCount);
    for (auto [n, value] : table) EXPECT_EQ(tf::tweenTo(t, static_cast<TweenType_e>(n)), value) << n;
    EXPECT_EQ(static_cast<int>(TweenType_e::CUSTOM_EASING), -1);
    // A number that names no curve leaves the progress as it is.
    EXPECT_EQ(tf::tweenTo(t, static_cast<TweenType_e>(99)), t);
}

TEST(TweenFunction, ParametersReachTheirCurves) {
    const float period = 0.5f;
    // Parameters are passed as a pointer and a count; here the one value is the elastic period.
    EXPECT_EQ(tf::tweenTo(0.4f, TweenType_e::ELASTIC_EASE_OUT, {&period, 1}), tf::elasticEaseOut(0.4f, 0.5f));
    // Shows that the period matters at this point; otherwise the comparison above would also pass
    // with the parameter ignored.
    EXPECT_NE(tf::elasticEaseOut(0.4f, 0.5f), tf::elasticEaseOut(0.4f));
    for (float t : {0.2f, 0.5f, 0.8f}) {
        // With rate 1 the power is 1 and each of the three forms is the straight line.
        EXPECT_FLOAT_EQ(tf::easeIn(t, 1.0f), t);
        EXPECT_FLOAT_EQ(tf::easeOut(t, 1.0f), t);
        EXPECT_FLOAT_EQ(tf::easeInOut(t, 1.0f), t);
    }
    EXPECT_FLOAT_EQ(tf::easeIn(0.5f, 2.0f), 0.25f);
    // The rated out curve takes the inverse power, 0.25 to the power 1/2 = 0.5, not the mirrored
    // form 1 - 0.75 * 0.75 = 0.4375. It differs here from the quadratic out curve.
    EXPECT_FLOAT_EQ(tf::easeOut(0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(tf::easeInOut(0.25f, 2.0f), 0.125f);
}

// Control lists are flat x, y pairs and a cubic segment takes four points. Chained segments share
// the point where they meet, so two of them need 7 points or 14 numbers; written independently
// they repeat it and need 8 points or 16 numbers. Both layouts must give the same curve.
TEST(TweenFunction, CustomEasingFollowsItsBezierSegments) {
    // Controls on the diagonal at thirds: the straight line.
    const std::vector<float> straight = {0, 0, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3, 1, 1};
    // Two chained segments through (0.5, 0.8), each straight.
    const std::vector<float> chained = {0, 0, 1.0f / 6, 0.8f / 3, 2.0f / 6, 1.6f / 3, 0.5f, 0.8f,
                                        4.0f / 6, 0.8f + 0.2f / 3, 5.0f / 6, 0.8f + 0.4f / 3, 1, 1};
    // The same two segments written independently, four points each.
    const std::vector<float> independent = {0, 0, 1.0f / 6, 0.8f / 3, 2.0f / 6, 1.6f / 3, 0.5f, 0.8f,
                                            0.5f, 0.8f, 4.0f / 6, 0.8f + 0.2f / 3, 5.0f / 6, 0.8f + 0.4f / 3, 1, 1};
    // Flat start: y stays 0 at the start control, the curve lags the line.
    const std::vector<float> slowStart = {0, 0, 0.5f, 0, 1, 1, 1, 1};
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(tf::customEase(t, straight), t, 1e-5f) << t;
        // The two straight pieces have slopes 0.8 / 0.5 = 1.6 and 0.2 / 0.5 = 0.4. At 0.9 this
        // gives 0.8 + 0.4 * 0.4 = 0.96. The sample at 0.5 falls on the shared point.
        float expected = t <= 0.5f ? 1.6f * t : 0.8f + 0.4f * (t - 0.5f);
        EXPECT_NEAR(tf::customEase(t, chained), expected, 1e-5f) << t;
        EXPECT_NEAR(tf::customEase(t, independent), expected, 1e-5f) << t;
        EXPECT_NEAR(tf::tweenTo(t, TweenType_e::CUSTOM_EASING, chained), expected, 1e-5f) << t;
    }
    // Inside the segment x is ahead of y by 1.5 * s * (1 - s)² for the curve parameter s, so y at
    // a given x lies below the line.
    EXPECT_LT(tf::customEase(0.3f, slowStart), 0.3f);
    EXPECT_NEAR(tf::customEase(1.0f, slowStart), 1.0f, 1e-6f);
    // Two points cannot form a cubic segment, so the progress comes back unchanged, as it does for
    // an empty list.
    const std::vector<float> tooFew = {0, 0, 1, 1};
    EXPECT_EQ(tf::customEase(0.3f, tooFew), 0.3f);
    EXPECT_EQ(tf::customEase(0.3f, {}), 0.3f);
}
