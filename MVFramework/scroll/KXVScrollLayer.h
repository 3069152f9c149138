#pragma once

#include "MVFramework/scroll/KXScrollLayer.h"

// A scroll list that scrolls along y: the first cell at the top, the layer moves up to reveal later cells.
class KXVScrollLayer : public KXScrollLayer {
public:
    static KXVScrollLayer* create();

    bool isHScrollbox() const override { return false; }
    // The length up to the end of cell index, at most the maximum position.
    float getItemScrollPosition(int index) override;

protected:
    KXVScrollLayer();
};
