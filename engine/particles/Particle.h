#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One live particle. pos is relative to where the emitter was at its birth (startPos, in the space of
// the position type); colours run from 0 to 1.
struct Particle {
    Vec2 pos;
    Vec2 startPos;
    Color4F color;
    Color4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // Radius mode (angle and degreesPerSecond in radians).
    float angle = 0.0f;
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

} // namespace engine
