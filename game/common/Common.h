#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// Game-wide services. The sound controller, the scene names, the rating prompts and the
// advertising wrappers are added beside the visible area.
class Common {
public:
    Common() = delete;

    // The engine's visible area, inset on screens of the design's aspect (those with a notch).
    static engine::Vec2 getVisibleOrigin();
    static engine::Size getVisibleSize();
};
