/*
 * Reads an emitter's settings from a property map into a ParticleDefinition, checking ranges and
 * filling in defaults. Reader does the lookups and remembers the first unusable number instead of
 * stopping, so fromValueMap can read field after field and test for it once at the end. Values
 * that choose a mode or a blend factor are checked on the spot. The result is built in a local
 * object, so the caller's definition changes only on success.
 */
#include "engine/particles/ParticleDefinition.h"

#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Holds a reference to the map, so the map must outlive the reader.
class Reader {
public:
    explicit Reader(const ValueMap& map) : m_map(map) {}

    bool has(const char* key) const { return m_map.count(key) != 0; }

    // The first of the keys present, or fallback.
    float number(std::initializer_list<const char*> keys, float fallback = 0.0f) {
        for (const char* key : keys) {
            auto it = m_map.find(key);
            if (it == m_map.end()) continue;
            double v = it->second.asDouble();
            // The bound of 1e9 also keeps the casts to int in fromValueMap within range, since an
            // int reaches 2147483647.
            if (!std::isfinite(v) || std::fabs(v) > 1e9) {
                if (m_bad.empty()) m_bad = key;
                // A key that is present but bad ends the search; the remaining keys are not tried.
                return fallback;
            }
            return static_cast<float>(v);
        }
        return fallback;
    }
    // The braces select the initializer_list overload; passing the plain key would make this
    // method call itself.
    float number(const char* key, float fallback = 0.0f) { return number({key}, fallback); }

    // A missing channel reads as 0, alpha included, so a colour without its Alpha key is fully
    // transparent.
    Color4F colour(const char* prefix) {
        std::string p(prefix);
        return Color4F(number((p + "Red").c_str()), number((p + "Green").c_str()), number((p + "Blue").c_str()),
                       number((p + "Alpha").c_str()));
    }

    std::string text(const char* key) const {
        auto it = m_map.find(key);
        return it == m_map.end() ? std::string() : it->second.asString();
    }

    const std::string& badKey() const { return m_bad; }

private:
    const ValueMap& m_map;
    std::string m_bad;
};

// The values OpenGL ES defines for blend factors: zero and one, the source and destination
// factors, and the constant colour and alpha factors.
bool isBlendFactor(int v) {
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308) || (v >= 0x8001 && v <= 0x8004);
}

} // namespace

// Particles per second. Without an explicit rate, it is the one that keeps totalParticles alive:
// 200 particles living 4 seconds need 50 per second. A life of zero cannot be divided by, so 60
// times the total is used.
float ParticleDefinition::effectiveEmissionRate() const {
    if (emissionRate > 0.0f) return emissionRate;
    if (life > 0.0f) return static_cast<float>(totalParticles) / life;
    return static_cast<float>(totalParticles) * 60.0f;
}

bool ParticleDefinition::fromValueMap(const ValueMap& map, ParticleDefinition& out, std::string& error) {
    Reader r(map);
    ParticleDefinition d;
    if (!r.has("maxParticles")) {
        error = "no maxParticles";
        return false;
    }
    float total = r.number("maxParticles");
    // An unusable maxParticles comes back from number as 0 and is refused here, before the check
    // of badKey is reached.
    if (!(total >= 1.0f) || total > static_cast<float>(MAX_TOTAL_PARTICLES)) {
        error = "maxParticles out of range";
        return false;
    }
    // The fraction is cut off, so 10.7 gives 10 particles.
    d.totalParticles = static_cast<int>(total);
    d.angle = r.number("angle");
    d.angleVar = r.number("angleVariance");
    d.duration = r.number("duration", DURATION_INFINITY);
    // Any negative duration means endless, so -5 and a missing key end up as the same constant.
    if (d.duration < 0.0f) d.duration = DURATION_INFINITY;
    // A missing or negative rate becomes 0, which makes effectiveEmissionRate derive one from the
    // life.
    d.emissionRate = std::fmax(0.0f, r.number("emissionRate"));

    int src = static_cast<int>(r.number("blendFuncSource", static_cast<float>(BlendFunc::ALPHA_PREMULTIPLIED.src)));
    int dst = static_cast<int>(r.number("blendFuncDestination", static_cast<float>(BlendFunc::ALPHA_PREMULTIPLIED.dst)));
    if (!isBlendFactor(src) || !isBlendFactor(dst)) {
        error = "unknown blend factor";
        return false;
    }
    d.blendFunc = BlendFunc{static_cast<GLenum>(src), static_cast<GLenum>(dst)};

    d.startColor = r.colour("startColor");
    d.startColorVar = r.colour("startColorVariance");
    d.endColor = r.colour("finishColor");
    d.endColorVar = r.colour("finishColorVariance");
    d.startSize = r.number("startParticleSize");
    d.startSizeVar = r.number("startParticleSizeVariance");
    // A missing finish size gets the marker constant rather than 0, so it can be told apart from
    // particles that shrink to nothing.
    d.endSize = r.number("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    d.endSizeVar = r.number("finishParticleSizeVariance");
    d.sourcePosition = Vec2(r.number("sourcePositionx"), r.number("sourcePositiony"));
    d.posVar = Vec2(r.number("sourcePositionVariancex"), r.number("sourcePositionVariancey"));
    d.startSpin = r.number("rotationStart");
    d.startSpinVar = r.number("rotationStartVariance");
    d.endSpin = r.number("rotationEnd");
    d.endSpinVar = r.number("rotationEndVariance");
    d.life = std::fmax(0.0f, r.number("particleLifespan"));
    d.lifeVar = r.number("particleLifespanVariance");

    // A missing emitterType reads as 0 and selects gravity mode.
    int mode = static_cast<int>(r.number("emitterType"));
    if (mode != 0 && mode != 1) {
        error = "unknown emitterType";
        return false;
    }
    d.mode = mode == 0 ? Mode_e::GRAVITY : Mode_e::RADIUS;
    int position = static_cast<int>(r.number("positionType"));
    // Checked before the cast below, which would turn any integer into a PositionType_e without
    // complaint.
    if (position < 0 || position > 2) {
        error = "unknown positionType";
        return false;
    }
    d.positionType = static_cast<PositionType_e>(position);

    d.gravity = Vec2(r.number("gravityx"), r.number("gravityy"));
    d.speed = r.number("speed");
    d.speedVar = r.number("speedVariance");
    d.radialAccel = r.number("radialAcceleration");
    // Two spellings of the key are accepted; if both are present, the first one wins.
    d.radialAccelVar = r.number({"radialAccelVariance", "radialAccelerationVariance"});
    d.tangentialAccel = r.number("tangentialAcceleration");
    d.tangentialAccelVar = r.number({"tangentialAccelVariance", "tangentialAccelerationVariance"});
    d.rotationIsDir = r.number("rotationIsDir") != 0.0f;

    // The radius runs from maxRadius at the start to minRadius at the end, and a missing minRadius
    // gets a marker constant instead of 0.
    d.startRadius = r.number("maxRadius");
    d.startRadiusVar = r.number("maxRadiusVariance");
    d.endRadius = r.number("minRadius", START_RADIUS_EQUAL_TO_END_RADIUS);
    d.endRadiusVar = r.number("minRadiusVariance");
    d.rotatePerSecond = r.number("rotatePerSecond");
    d.rotatePerSecondVar = r.number("rotatePerSecondVariance");

    d.textureFileName = r.text("textureFileName");
    d.textureImageData = r.text("textureImageData");
    d.yCoordFlipped = r.has("yCoordFlipped") ? static_cast<int>(r.number("yCoordFlipped", 1.0f)) : 1;

    // Has to stay after the last call to number, because a bad value read later would go
    // unreported and leave its fallback in the result.
    if (!r.badKey().empty()) {
        error = "the number of " + r.badKey() + " is not finite";
        return false;
    }
    out = d;
    return true;
}

} // namespace engine
