#pragma once

#include "engine/timeline/Frame.h"

namespace engine {

// A key frame of the node's opacity (0..255); blends clamped to 0..255.
class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();

    int getAlpha() const { return m_alpha; }
    void setAlpha(int value) { m_alpha = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    AlphaFrame* clone() const override;

protected:
    AlphaFrame() = default;

    int m_alpha = 255;
};

} // namespace engine
