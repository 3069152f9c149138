/*
 * Stores a pair of scale factors as a timeline key frame, with its timing and ease curve inherited
 * from Frame.
 */
#pragma once

#include "engine/timeline/Frame.h"

namespace engine {

// A key frame of the node's x and y scale.
class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();

    float getScaleX() const { return m_scaleX; }
    void setScaleX(float value) { m_scaleX = value; }
    float getScaleY() const { return m_scaleY; }
    void setScaleY(float value) { m_scaleY = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    ScaleFrame* clone() const override;

protected:
    ScaleFrame() = default;

    // One rather than zero, so a frame left unset shows the node at its natural size.
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace engine
