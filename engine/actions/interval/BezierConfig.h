#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A cubic Bézier curve: it starts at the target's position, bends towards the two control points and
// ends at the end position.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

} // namespace engine
