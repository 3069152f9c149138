/*
 * Turns the live particles of the base class into textured squares and hands them to the renderer.
 * draw rebuilds the squares on each call, so the simulation step itself never touches vertices.
 * Squares are built in node space and the node's transform goes along with the command.
 * updateQuads and getEffectiveBlendFunc must agree on whether colours are premultiplied, so both
 * make the same test on m_texture, where no texture counts as premultiplied.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/image/Image.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
// Below the renderer's 65535 vertices a draw.
constexpr std::size_t QUADS_PER_COMMAND = 16000;

// Shared tail of the create functions. On success the system is handed to the autorelease pool, so
// a caller that wants to keep it must retain it or add it to a parent; on failure it is deleted
// here and the caller gets null.
template <class Init>
ParticleSystemQuad* finish(ParticleSystemQuad* system, Init init) {
    if (init(system)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

// The negated test sends NaN to 0 as well as negative values. Rounds to nearest, so 0.5 becomes
// 127.5 and then 128.
std::uint8_t channel(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return finish(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) { return s->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& map) {
    // No folder is passed, so a relative texture name is looked up only as it stands.
    return finish(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) { return s->initWithDictionary(map); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithDefinition(const ParticleDefinition& definition) {
    return finish(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) { return s->initWithDefinition(definition); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    return finish(new ParticleSystemQuad(),
                  [&](ParticleSystemQuad* s) { return s->initWithTotalParticles(totalParticles); });
}

BlendFunc ParticleSystemQuad::getEffectiveBlendFunc() const {
    BlendFunc blend = m_definition.blendFunc;
    bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    // updateQuads has already multiplied the colour by alpha, and GL_SRC_ALPHA would do it a
    // second time: full red at alpha 0.5 would contribute 0.25 instead of 0.5.
    if (premultiplied && blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    return blend;
}

void ParticleSystemQuad::updateQuads() {
    // Sized to the live count, not the total, so m_quads holds no squares of dead particles.
    m_quads.resize(static_cast<std::size_t>(m_particleCount));
    if (m_particleCount == 0) return;
    const bool premultiply = !m_texture || m_texture->hasPremultipliedAlpha();
    const float nodeR = m_displayedColor.r / 255.0f, nodeG = m_displayedColor.g / 255.0f,
                nodeB = m_displayedColor.b / 255.0f, nodeA = m_displayedOpacity / 255.0f;
    float top = 0.0f, bottom = 1.0f;
    if (m_definition.yCoordFlipped < 0) std::swap(top, bottom);
    // Only free particles need the transform, so the other types skip working it out. It is taken
    // once for all the squares.
    const AffineTransform worldToNode =
        m_definition.positionType == PositionType_e::FREE ? getWorldToNodeAffineTransform() : AffineTransform();
    for (int i = 0; i < m_particleCount; ++i) {
        const Particle& p = m_particles[static_cast<std::size_t>(i)];
        V3F_C4B_T2F_Quad& q = m_quads[static_cast<std::size_t>(i)];
        Vec2 c = drawPosition(p, worldToNode);
        float h = p.size / 2.0f;
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * nodeA;
        float r = std::clamp(p.color.r, 0.0f, 1.0f) * nodeR, g = std::clamp(p.color.g, 0.0f, 1.0f) * nodeG,
              b = std::clamp(p.color.b, 0.0f, 1.0f) * nodeB;
        // The alpha used here already includes the node's opacity, so fading the node darkens the
        // premultiplied colours in step.
        if (premultiply) {
            r *= a;
            g *= a;
            b *= a;
        }
        Color4B colour(channel(r), channel(g), channel(b), channel(a));
        // Zero spin is a shortcut around the sine and cosine; the other branch would give the same
        // corners.
        if (p.rotation != 0.0f) {
            float rad = -p.rotation * DEG_TO_RAD;
            // Sine and cosine are scaled by the half size at once. With h = 10 and a spin of 90,
            // cr is 0 and sr is -10, so the top left corner lands at (+10, +10) from the centre, a
            // quarter turn clockwise.
            float cr = std::cos(rad) * h, sr = std::sin(rad) * h;
            // Corners (±h, ±h) turned clockwise by the spin.
            q.bl.vertices = Vec3(c.x - cr + sr, c.y - sr - cr, 0);
            q.br.vertices = Vec3(c.x + cr + sr, c.y + sr - cr, 0);
            q.tl.vertices = Vec3(c.x - cr - sr, c.y - sr + cr, 0);
            q.tr.vertices = Vec3(c.x + cr - sr, c.y + sr + cr, 0);
        } else {
            q.bl.vertices = Vec3(c.x - h, c.y - h, 0);
            q.br.vertices = Vec3(c.x + h, c.y - h, 0);
            q.tl.vertices = Vec3(c.x - h, c.y + h, 0);
            q.tr.vertices = Vec3(c.x + h, c.y + h, 0);
        }
        q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = colour;
        q.bl.texCoords = Tex2F(0, bottom);
        q.br.texCoords = Tex2F(1, bottom);
        q.tl.texCoords = Tex2F(0, top);
        q.tr.texCoords = Tex2F(1, top);
    }
}

// The fallback is one white 2x2 texture cached under a fixed key and shared by all systems without
// their own. m_texture stays null, so the premultiplied path remains in force; opaque white is the
// same either way.
Texture2D* ParticleSystemQuad::drawTexture() {
    if (m_texture) return m_texture;
    static const char* KEY = "/engine/particle-white";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->getTextureForKey(KEY)) return texture;
    Image* image = Image::create();
    std::uint8_t white[2 * 2 * 4];
    std::fill(std::begin(white), std::end(white), 255);
    image->initWithRawData(white, sizeof(white), 2, 2, Image::PixelFormat_e::RGBA8888, true);
    return cache->addImage(image, KEY);
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    // Returns before updateQuads, so once the last particle has died getQuads still gives the
    // squares of the previous draw.
    if (!renderer || m_particleCount == 0) return;
    updateQuads();
    Texture2D* texture = drawTexture();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    if (!texture || !state) return;
    const BlendFunc blend = getEffectiveBlendFunc();
    for (std::size_t first = 0; first < m_quads.size(); first += QUADS_PER_COMMAND) {
        std::size_t n = std::min(QUADS_PER_COMMAND, m_quads.size() - first);
        m_quadCommand.init(m_globalZOrder, texture, state, blend, m_quads.data() + first, n, transform);
        renderer->addCommand(&m_quadCommand);
    }
}

} // namespace engine
