#pragma once

#include "engine/timeline/Frame.h"

namespace engine {

// A key frame of the node's rotation skews (degrees, clockwise); equal skews are a rotation.
class RotationSkewFrame : public Frame {
public:
    static RotationSkewFrame* create();

    float getRotationSkewX() const { return m_rotationSkewX; }
    void setRotationSkewX(float value) { m_rotationSkewX = value; }
    float getRotationSkewY() const { return m_rotationSkewY; }
    void setRotationSkewY(float value) { m_rotationSkewY = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    RotationSkewFrame* clone() const override;

protected:
    RotationSkewFrame() = default;

    float m_rotationSkewX = 0.0f;
    float m_rotationSkewY = 0.0f;
};

} // namespace engine
