#include "engine/timeline/Frame.h"

#include "engine/timeline/Timeline.h"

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

void Frame::copyFrameProperties(const Frame& source) {
    m_frameIndex = source.m_frameIndex;
    m_tween = source.m_tween;
    m_tweenType = source.m_tweenType;
    m_easingParams = source.m_easingParams;
}

} // namespace engine
