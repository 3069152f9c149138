#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Value.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// An emitter of particles, read from the engine particle property list (see ParticleDefinition).
// Particles move in one of two modes: gravity (a speed in a direction, gravity, radial and tangential
// acceleration) or radius (circling the emitter while the radius runs from start to end). Position
// types: free particles stay where they were born in the world, relative ones follow the parent,
// grouped ones follow the emitter.
//
// The system simulates in update(dt), scheduled while it is running. It emits for its duration
// (-1: for ever) and then stops; a stopped system with no particles left removes itself from its
// parent when auto-removal is on. Random numbers come from a seedable generator: systems made after
// setDefaultRandomSeed(s) repeat the same run.
class ParticleSystem : public Node {
public:
    using Mode_e = ParticleDefinition::Mode_e;
    using PositionType_e = ParticleDefinition::PositionType_e;

    // Reads the list through FileUtils; false with one log line naming the file when it is missing or
    // damaged, or names a texture that cannot be loaded.
    virtual bool initWithFile(const std::string& plistFile);
    // folder: where a relative texture file name is looked for first. name: for the log line.
    virtual bool initWithDictionary(const ValueMap& map, const std::string& folder = "",
                                    const std::string& name = "particle dictionary");
    // Everything but the texture (sourcePosition becomes the node's position).
    virtual bool initWithDefinition(const ParticleDefinition& definition);
    virtual bool initWithTotalParticles(int totalParticles);
    ~ParticleSystem() override;

    // Kills every particle and starts emitting afresh.
    void resetSystem();
    // Stops emitting; the particles alive live on.
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particleCount >= m_definition.totalParticles; }
    int getParticleCount() const { return m_particleCount; }
    int getTotalParticles() const { return m_definition.totalParticles; }
    // 1 … ParticleDefinition::MAX_TOTAL_PARTICLES; the newest particles beyond the count are dropped.
    virtual void setTotalParticles(int total);
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    float getElapsed() const { return m_elapsed; }

    // The properties. Setting a definition keeps the live particles (and resizes to its total).
    const ParticleDefinition& getDefinition() const { return m_definition; }
    void setDefinition(const ParticleDefinition& definition);
    Mode_e getEmitterMode() const { return m_definition.mode; }
    void setEmitterMode(Mode_e mode) { m_definition.mode = mode; }
    PositionType_e getPositionType() const { return m_definition.positionType; }
    void setPositionType(PositionType_e type) { m_definition.positionType = type; }
    float getDuration() const { return m_definition.duration; }
    void setDuration(float duration) { m_definition.duration = duration; }
    float getEmissionRate() const { return m_definition.effectiveEmissionRate(); }
    void setEmissionRate(float rate) { m_definition.emissionRate = rate; }
    float getLife() const { return m_definition.life; }
    void setLife(float life) { m_definition.life = life; }
    const Vec2& getGravity() const { return m_definition.gravity; }
    void setGravity(const Vec2& gravity) { m_definition.gravity = gravity; }
    float getSpeed() const { return m_definition.speed; }
    void setSpeed(float speed) { m_definition.speed = speed; }
    const Vec2& getPosVar() const { return m_definition.posVar; }
    void setPosVar(const Vec2& variance) { m_definition.posVar = variance; }

    void setBlendFunc(const BlendFunc& blend) { m_definition.blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_definition.blendFunc; }
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    void setRandomSeed(std::uint32_t seed) { m_random.setSeed(seed); }
    static void setDefaultRandomSeed(std::uint32_t seed);

    // Live particles, in no set order.
    const Particle& getParticle(int index) const { return m_particles[static_cast<std::size_t>(index)]; }
    // Where a particle is drawn in the node's space, by its position type.
    Vec2 getParticleDrawPosition(int index) const;
    // The squares of the live particles in the node's space (ignoring spin); Rect::ZERO for none.
    Rect getParticlesBoundingBox() const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    ParticleSystem();
    bool addParticle();
    void initParticle(Particle& particle);
    // Called after each step; subclasses keep their vertices.
    virtual void onParticlesChanged() {}
    // Where a particle is drawn, given the node's world-to-node transform (for free particles).
    Vec2 drawPosition(const Particle& particle, const AffineTransform& worldToNode) const;
    // Loads the definition's texture; false with one log line naming the list.
    bool loadTexture(const ParticleDefinition& definition, const std::string& folder, const std::string& name);

    ParticleDefinition m_definition;
    std::vector<Particle> m_particles;
    int m_particleCount = 0;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    bool m_autoRemoveOnFinish = false;
    Texture2D* m_texture = nullptr;
    ParticleRandom m_random;

private:
    static std::uint32_t s_nextSeed;
};

} // namespace engine
