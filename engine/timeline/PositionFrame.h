/*
 * Stores one position as a timeline key frame, with its timing and ease curve inherited from
 * Frame.
 */
#pragma once

#include "engine/timeline/Frame.h"
#include "engine/base/Vec2.h"

namespace engine {

// A key frame of the node's position.
class PositionFrame : public Frame {
public:
    static PositionFrame* create();

    const Vec2& getPosition() const { return m_position; }
    void setPosition(const Vec2& value) { m_position = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    PositionFrame* clone() const override;

protected:
    PositionFrame() = default;

    // A frame whose value is left unset moves the node to zero on entry.
    Vec2 m_position = Vec2::ZERO;
};

} // namespace engine
