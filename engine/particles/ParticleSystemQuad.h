#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

#include <vector>

namespace engine {

// A particle system drawn as one textured square per particle, turned by its spin, in the colours of
// the particle times the node's colour and opacity. Without a texture the squares are white.
//
// With a premultiplied texture (the texture cache's default) colours are premultiplied and a source
// factor of GL_SRC_ALPHA is drawn as GL_ONE, which gives what the list asks of straight colours.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null with one log line naming the file.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& map);
    // No texture.
    static ParticleSystemQuad* createWithDefinition(const ParticleDefinition& definition);
    static ParticleSystemQuad* createWithTotalParticles(int totalParticles);

    // The squares of the live particles as last drawn (or built by updateQuads), in the node's space.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return m_quads; }
    // Builds the squares for the current particles, transform and colour.
    void updateQuads();
    // The blend function drawn with (see above).
    BlendFunc getEffectiveBlendFunc() const;

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;
    Texture2D* drawTexture();

    std::vector<V3F_C4B_T2F_Quad> m_quads;
    QuadCommand m_quadCommand;
};

} // namespace engine
