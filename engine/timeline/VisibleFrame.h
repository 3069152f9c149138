#pragma once

#include "engine/timeline/Frame.h"

namespace engine {

// A key frame of the node's visibility; it holds until the next key.
class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();

    bool isVisible() const { return m_visible; }
    void setVisible(bool value) { m_visible = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    VisibleFrame* clone() const override;

protected:
    VisibleFrame() = default;

    bool m_visible = true;
};

} // namespace engine
