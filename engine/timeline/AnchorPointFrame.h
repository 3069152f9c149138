/*
 * Stores one anchor point as a timeline key frame, with the frame number, tween flag and ease
 * curve inherited from Frame.
 */
#pragma once

#include "engine/timeline/Frame.h"
#include "engine/base/Vec2.h"

namespace engine {

// A key frame of the node's anchor point.
class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create();

    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const Vec2& value) { m_anchorPoint = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    AnchorPointFrame* clone() const override;

protected:
    AnchorPointFrame() = default;

    // A frame whose value is left unset still moves the anchor to zero on entry.
    Vec2 m_anchorPoint = Vec2::ZERO;
};

} // namespace engine
