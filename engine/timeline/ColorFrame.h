#pragma once

#include "engine/timeline/Frame.h"
#include "engine/base/Color.h"

namespace engine {

// A key frame of the node's colour; blends each channel, clamped to 0..255.
class ColorFrame : public Frame {
public:
    static ColorFrame* create();

    const Color3B& getColor() const { return m_color; }
    void setColor(const Color3B& value) { m_color = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void applyTween(const Frame* next, float percent) override;
    ColorFrame* clone() const override;

protected:
    ColorFrame() = default;

    Color3B m_color = Color3B::WHITE;
};

} // namespace engine
