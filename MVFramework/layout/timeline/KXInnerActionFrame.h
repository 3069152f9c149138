#pragma once

#include "engine/timeline/InnerActionFrame.h"

// Starts the stored timeline of a nested layout: a copy of it runs on the nested layout when the
// outer timeline is exactly on this frame.
class KXInnerActionFrame : public engine::InnerActionFrame {
public:
    static KXInnerActionFrame* create();

    void onEnter(engine::Frame* nextFrame, int currentFrameIndex) override;
    KXInnerActionFrame* clone() const override;

protected:
    KXInnerActionFrame() = default;
};
