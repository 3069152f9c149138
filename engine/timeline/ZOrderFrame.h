#pragma once

#include "engine/timeline/Frame.h"

namespace engine {

// A key frame of the node's local z-order; it holds until the next key.
class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int value) { m_zOrder = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    ZOrderFrame* clone() const override;

protected:
    ZOrderFrame() = default;

    int m_zOrder = 0;
};

} // namespace engine
