#pragma once

#include "engine/base/Vec2.h"

class KXSkeletonAnimation;

// Hit tests against the bounding-box attachment a skeleton slot shows in its current pose.
class SkeletonSlotHit {
public:
    SkeletonSlotHit() = delete;

    // The point (skeleton node space) is inside the polygon of the named slot's current attachment;
    // false for a null skeleton or name, a missing slot, an empty slot or an attachment that is no
    // bounding box.
    static bool containsPoint(KXSkeletonAnimation* skeleton, const char* slotName, const engine::Vec2& nodePoint);
};
