#pragma once

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"

#include <string>

namespace engine {

// What a particle property list describes. Angles and spins are in degrees; colours run from 0 to 1;
// -1 for the duration means endless, -1 for the finish size or the end radius means "as at the start".
struct ParticleDefinition {
    enum class Mode_e { GRAVITY, RADIUS };
    enum class PositionType_e { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    static constexpr int MAX_TOTAL_PARTICLES = 20000;

    int totalParticles = 0;
    float duration = DURATION_INFINITY;
    // Particles a second; 0 works it out as totalParticles / life.
    float emissionRate = 0.0f;
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar = 0.0f;
    Color4F startColor, startColorVar, endColor, endColorVar;
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    // Where the system's node is put (the emitter itself sits at the node's origin).
    Vec2 sourcePosition;
    Vec2 posVar;
    BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Mode_e mode = Mode_e::GRAVITY;
    PositionType_e positionType = PositionType_e::FREE;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    bool rotationIsDir = false;

    // Radius mode: particles circle from the start radius (maxRadius) to the end radius (minRadius).
    float startRadius = 0.0f, startRadiusVar = 0.0f;
    float endRadius = START_RADIUS_EQUAL_TO_END_RADIUS, endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    std::string textureFileName;
    // Base64 of the picture, usually gzip- or zlib-compressed.
    std::string textureImageData;
    // Below 0 the texture is drawn upside down.
    int yCoordFlipped = 1;

    // Particles a second as emitted.
    float effectiveEmissionRate() const;

    // Reads the keys of a property list. False, with the reason in error, for a list that is not a
    // particle system: no positive maxParticles (or more than MAX_TOTAL_PARTICLES), an unknown
    // emitter or position type, a number that is not finite, a blend factor GL does not have.
    static bool fromValueMap(const ValueMap& map, ParticleDefinition& out, std::string& error);
};

} // namespace engine
