/*
 * Turns a time into a key and an eased fraction, then blends values towards the next key. locate
 * finds the key, scales the time linearly and passes that fraction through getCurvePercent;
 * interpolate then applies the result to each value a derived timeline asks for. The curve kind
 * and four control numbers are stored per frame, apart from the key values.
 */
#include "engine/skeleton/animation/CurveTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {

// One coordinate of a cubic Bézier with its ends fixed at 0 and 1: the first term vanishes and the
// last is plain t cubed.
float bezier(float t, float p1, float p2) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

float bezierSlope(float t, float p1, float p2) {
    float u = 1.0f - t;
    return 3.0f * u * u * p1 + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
}

} // namespace

CurveTimeline::CurveTimeline(Type_e type, int frameCount, int stride)
    : Timeline(type, frameCount, stride), m_kinds(static_cast<std::size_t>(std::max(frameCount, 1)), LINEAR),
      m_controls(static_cast<std::size_t>(std::max(frameCount, 1)) * 4, 0.0f) {}

void CurveTimeline::setLinear(int frame) { m_kinds[static_cast<std::size_t>(frame)] = LINEAR; }
void CurveTimeline::setStepped(int frame) { m_kinds[static_cast<std::size_t>(frame)] = STEPPED; }

void CurveTimeline::setCurve(int frame, float cx1, float cy1, float cx2, float cy2) {
    auto f = static_cast<std::size_t>(frame);
    m_kinds[f] = BEZIER;
    // x must grow with t, so the control x values stay within [0, 1].
    m_controls[f * 4] = std::clamp(cx1, 0.0f, 1.0f);
    // The y values are not clamped, so a curve may overshoot the keys it joins.
    m_controls[f * 4 + 1] = cy1;
    m_controls[f * 4 + 2] = std::clamp(cx2, 0.0f, 1.0f);
    m_controls[f * 4 + 3] = cy2;
}

float CurveTimeline::getCurvePercent(int frame, float percent) const {
    auto f = static_cast<std::size_t>(frame);
    percent = std::clamp(percent, 0.0f, 1.0f);
    switch (m_kinds[f]) {
    case LINEAR: return percent;
    case STEPPED: return 0.0f;
    default: break;
    }
    float cx1 = m_controls[f * 4], cy1 = m_controls[f * 4 + 1];
    float cx2 = m_controls[f * 4 + 2], cy2 = m_controls[f * 4 + 3];
    // Solve x(t) = percent by Newton steps kept inside a shrinking bracket.
    float lo = 0.0f, hi = 1.0f, t = percent;
    for (int i = 0; i < 24; ++i) {
        float err = bezier(t, cx1, cx2) - percent;
        if (std::fabs(err) < 1e-6f) break;
        if (err > 0) hi = t;
        else lo = t;
        float slope = bezierSlope(t, cx1, cx2);
        // On a nearly flat slope the Newton step would jump far away; -1 falls outside the bracket
        // and forces a bisection instead.
        float next = slope > 1e-6f ? t - err / slope : -1.0f;
        t = (next <= lo || next >= hi) ? (lo + hi) * 0.5f : next;
    }
    return bezier(t, cy1, cy2);
}

void CurveTimeline::locate(float time, int& frame, float& percent) const {
    int last = getFrameCount() - 1;
    if (last <= 0 || time >= getFrameTime(last)) {
        frame = std::max(last, 0);
        percent = 0.0f;
        return;
    }
    frame = frameAt(time);
    float t0 = getFrameTime(frame), t1 = getFrameTime(frame + 1);
    // Keys at 1 and 3 with time 1.5 give 0.25 before easing. Keys sharing a time give 0 instead of
    // dividing by zero.
    float linear = t1 > t0 ? (time - t0) / (t1 - t0) : 0.0f;
    percent = getCurvePercent(frame, linear);
}

float CurveTimeline::interpolate(int frame, float percent, int i) const {
    float a = value(frame, i);
    if (percent == 0.0f || frame + 1 >= getFrameCount()) return a;
    return a + (value(frame + 1, i) - a) * percent;
}

} // namespace engine::skeleton
