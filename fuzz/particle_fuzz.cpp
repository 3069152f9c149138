// Reads arbitrary bytes as a particle property list, and as key/value pairs of the particle keys, then
// simulates what reads for a few frames on the CPU: no crash, no leak, no endless loop.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Input bytes pick keys by position, so adding, removing or reordering entries changes what saved
// inputs mean.
const char* const KEYS[] = {
    "maxParticles", "angle", "angleVariance", "duration", "emissionRate", "blendFuncSource", "blendFuncDestination",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed",
    "startColorVarianceAlpha", "finishColorRed", "finishColorAlpha", "finishColorVarianceBlue", "startParticleSize",
    "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "rotationStart",
    "rotationStartVariance", "rotationEnd", "rotationEndVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "maxRadius",
    "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey", "particleLifespan",
    "particleLifespanVariance", "emitterType", "positionType", "yCoordFlipped", "rotationIsDir"};

// Maps that give no definition or no system end early; the others go through update, quad
// building, reset and stop.
void simulate(const engine::ValueMap& map) {
    engine::ParticleDefinition definition;
    std::string error;
    if (!engine::ParticleDefinition::fromValueMap(map, definition, error)) return;
    // Only the decoding itself is exercised: its result is not used, and a failure does not end
    // the run.
    if (!definition.textureImageData.empty()) engine::EmbeddedImage::decode(definition.textureImageData, true, error);
    // Caps the work for each input, as the count comes from the input; only the upper end is
    // limited.
    definition.totalParticles = std::min(definition.totalParticles, 300);
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithDefinition(definition);
    if (!system) return;
    // Seven short frames with one half-second step as the fourth, about 0.62 seconds in all, so
    // both smooth and sudden time steps are covered.
    for (int frame = 0; frame < 8; ++frame) system->update(frame == 3 ? 0.5f : 1.0f / 60.0f);
    system->updateQuads();
    system->getParticlesBoundingBox();
    system->resetSystem();
    system->update(0.1f);
    // Updating once more after the stop covers a system that has been told to end.
    system->stopSystem();
    system->update(0.1f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::setSink([](engine::Log::Level_e, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    simulate(engine::FileUtils::getValueMapFromData(reinterpret_cast<const char*>(data), size));

    // The same bytes as (key, number) pairs; what is left over is the embedded picture's text.
    engine::ValueMap map;
    std::size_t i = 0;
    const std::size_t keyCount = sizeof(KEYS) / sizeof(KEYS[0]);
    // Takes five bytes a pair, one for the key and four for the number, up to 64 pairs. A 12-byte
    // input gives two pairs and leaves two bytes.
    for (; i + 5 <= size && i < 5 * 64; i += 5) {
        float value;
        // Copied because the bytes may not be aligned for a float; any bit pattern can result,
        // including NaN and infinity.
        std::memcpy(&value, data + i + 1, sizeof(value));
        // With 48 keys, byte 50 picks index 2, angleVariance. A repeated key keeps its last value.
        map[KEYS[data[i] % keyCount]] = engine::Value(value);
    }
    if (i < size) map["textureImageData"] = engine::Value(std::string(reinterpret_cast<const char*>(data + i), size - i));
    simulate(map);
    // The process runs many inputs, so autoreleased objects are dropped after each one instead of
    // piling up.
    engine::AutoreleasePool::current().clear();
    return 0;
}
