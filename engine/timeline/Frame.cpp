/*
 * Holds what the key frame types share: reaching the node and action through the owning timeline,
 * easing the percent and blending colour channels.
 */
#include "engine/timeline/Frame.h"

#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Node* Frame::getNode() const { return m_timeline ? m_timeline->getNode() : nullptr; }

ActionTimeline* Frame::getActionTimeline() const {
    return m_timeline ? m_timeline->getActionTimeline() : nullptr;
}

void Frame::onEnter(Frame*, int) {}

void Frame::applyTween(const Frame*, float) {}

float Frame::easedPercent(float percent) const {
    if (m_tweenType == tweenfunc::TweenType_e::CUSTOM_EASING)
        return tweenfunc::customEase(percent, m_easingParams);
    return tweenfunc::tweenTo(percent, m_tweenType);
}

// Leaves m_timeline out, so a clone stays unbound until it is given a timeline of its own.
void Frame::copyFrameProperties(const Frame& source) {
    m_frameIndex = source.m_frameIndex;
    m_tween = source.m_tween;
    m_tweenType = source.m_tweenType;
    m_easingParams = source.m_easingParams;
}

std::uint8_t Frame::blendChannel(int from, int to, float percent) {
    float value = std::round(static_cast<float>(from) + static_cast<float>(to - from) * percent);
    // An overshooting curve can leave the channel's range, so the clamp precedes the cast: 200 to
    // 250 at 1.2 gives 260, kept at 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace engine
