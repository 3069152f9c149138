#pragma once

#include "MVFramework/canvas/KXPenSprite.h"
#include "engine/render/GL.h"

#include <array>
#include <string>

namespace engine {
class GLProgram;
class Texture2D;
} // namespace engine

// A brush stamp drawn through the hue program, which turns the picture's colours about the grey axis.
// Each stamp keeps its own hue matrix and alpha in its own program state, so stamps of different hues
// drawn in one frame keep their hues. All stamps share one program per GL context. Render thread only.
class SpriteWithHue : public KXPenSprite {
public:
    static constexpr const char* SHADER_NAME = "hue";
    static constexpr const char* VERTEX_FILE = "shader/hueChange.vsh";
    static constexpr const char* FRAGMENT_FILE = "shader/hueChange.fsh";
    static constexpr const char* HUE_UNIFORM = "u_hue";
    static constexpr const char* ALPHA_UNIFORM = "u_alpha";

    // Null when the picture cannot be loaded.
    static SpriteWithHue* create(const std::string& file);
    // hue in radians; null without a texture.
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture, float hue);

    // The colour rotation by hue (radians) about the grey axis, every entry times alpha; row by row, as
    // it is uploaded (transpose off).
    static std::array<float, 9> hueMatrix(float hue, float alpha);

    // The engine sprite's own, then the hue program.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    using KXPenSprite::initWithTexture;

    // The cached program of the name (built from the two shader files on a miss) becomes the sprite's;
    // null, leaving the sprite as it was, when it does not build.
    engine::GLProgram* addShader(const std::string& name);
    // A program of its own, not cached.
    void initShader();
    void getUniformLocations();

    float getHue() const { return m_hue; }
    void setHue(float hue);
    void setupDefaultSettings() { m_hue = 0.0f; }
    // The displayed opacity, 0..1.
    float alpha() const;
    void updateAlpha();
    void updateColorMatrix();
    GLint getHueLocation() const { return m_hueLocation; }
    GLint getAlphaLocation() const { return m_alphaLocation; }

protected:
    SpriteWithHue() = default;
    // The engine sprite's, then the hue matrix and alpha.
    void updateColor() override;
    // Whether the sprite draws with a hue program of its own state.
    bool hasHueProgram() const;

    GLint m_hueLocation = -1;
    GLint m_alphaLocation = -1;
    float m_hue = 0.0f;
};
