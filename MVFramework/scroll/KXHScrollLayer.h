#pragma once

#include "MVFramework/scroll/KXScrollLayer.h"

// A scroll list that scrolls along x: the layer moves left to reveal later cells.
class KXHScrollLayer : public KXScrollLayer {
public:
    static KXHScrollLayer* create();

    bool isHScrollbox() const override { return true; }
    // Minus the larger of the length up to the end of cell index and the minimum position.
    float getItemScrollPosition(int index) override;

protected:
    KXHScrollLayer() = default;
};
