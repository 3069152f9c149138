/*
 * Works out how far a map may move, each axis on its own and without changing any state. A drag is
 * damped first and cut at the hard bounds second; a release, a fling and a scripted scroll aim at
 * the rest band instead.
 */
#include "game/shell/hub/MapBounds.h"

#include <algorithm>
#include <cmath>

namespace {

// Rubber band on one axis: the further the edge already stands past its rest limit, the smaller the step.
float dampAxis(float lo, float hi, float size, float margin, float d) {
    // With size 1000, margin 50 and a step of -20, an edge at 1050 moves the full -40 / 2 = -20,
    // but one at 1030 only -40 / 22, about -1.8. The added 2 also keeps the divisor above zero.
    if (d < 0) {
        if (hi + d <= size + margin) d = d * 2 / (std::fabs(hi - (size + margin)) + 2);
    } else {
        if (lo + d >= -margin) d = d * 2 / (std::fabs(lo + margin) + 2);
    }
    return d;
}

// The map always covers the view.
float hardAxis(float lo, float hi, float size, float d) {
    if (hi + d <= size) d = size - hi;
    if (lo + d >= 0) d = -lo;
    return d;
}

float snapAxis(float lo, float hi, float size, float margin) {
    if (lo >= -margin) return -margin - lo;
    if (hi <= size + margin) return size + margin - hi;
    return 0;
}

float flingAxis(float lo, float hi, float size, float margin, float f) {
    // With size 1000, margin 50 and the edge at 1200, a throw of -230 would end at 970 and is cut
    // to -150, which is the rest limit of 1050. A throw of -180 ends at 1020 and stays as it is.
    if (f < 0 && hi + f <= size) f = size + margin - hi;
    if (f > 0 && lo + f >= 0) f = -margin - lo;
    return f;
}

} // namespace

float MapBounds::margin(float scaledSize, float viewSize, float border) {
    // A zoomed size of 1100 over a view of 1000 gives 50, if the border allows it. A negative
    // border counts as 0, since clamp needs its upper limit no lower than its lower one.
    return std::clamp((scaledSize - viewSize) / 2, 0.0f, std::max(border, 0.0f));
}

float MapBounds::clampZoom(float minimum, float maximum, float current) {
    float zoom = std::max(minimum, current);
    // Applied last, so the maximum wins should the two limits ever cross.
    if (zoom >= maximum) zoom = maximum;
    return zoom;
}

bool MapBounds::isFling(long long ms, float ox, float oy) {
    return ms >= 1 && ms <= 299 && (std::fabs(ox) > 5 || std::fabs(oy) > 5);
}

engine::Vec2 MapBounds::dragStep(const MapBox& box, engine::Vec2 delta) const {
    float dx = dampAxis(box.minX, box.maxX, width, marginX, delta.x);
    float dy = dampAxis(box.minY, box.maxY, height, marginY, delta.y);
    return engine::Vec2(hardAxis(box.minX, box.maxX, width, dx), hardAxis(box.minY, box.maxY, height, dy));
}

engine::Vec2 MapBounds::snapBack(const MapBox& box) const {
    return engine::Vec2(snapAxis(box.minX, box.maxX, width, marginX), snapAxis(box.minY, box.maxY, height, marginY));
}

engine::Vec2 MapBounds::flingOffset(const MapBox& box, engine::Vec2 offset, long long ms) const {
    if (ms <= 0) return engine::Vec2::ZERO;
    const float fx = offset.x * 100 / static_cast<float>(ms);
    const float fy = offset.y * 100 / static_cast<float>(ms);
    return engine::Vec2(flingAxis(box.minX, box.maxX, width, marginX, fx), flingAxis(box.minY, box.maxY, height, marginY, fy));
}

engine::Vec2 MapBounds::limitScroll(const MapBox& box, engine::Vec2 offset) const {
    float ox = offset.x;
    float oy = offset.y;
    if (box.minX + ox >= -marginX) ox = -marginX - box.minX;
    if (box.maxX + ox <= width + marginX) ox = width + marginX - box.maxX;
    if (box.minY + oy >= -marginY) oy = -marginY - box.minY;
    if (box.maxY + oy <= height + marginY) oy = height + marginY - box.maxY;
    return engine::Vec2(ox, oy);
}
