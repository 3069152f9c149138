#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"
#include "engine/base/Color.h"
#include "engine/base/Vec3.h"

// Tints the texel with a colour in HSL: the colour's hue, the product of the saturations scaled by the
// saturation scale, the product of the lightnesses scaled by the lightness scale. No mask is sampled.
class KXSpriteShaderColorHSL : public KXSpriteShader {
public:
    static constexpr const char* NAME = "colorhsl";
    static KXSpriteShaderColorHSL* create(const char* file) { return createEffect(new KXSpriteShaderColorHSL(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_color_hsl_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_color_hsl_frag; }
    const char* getShaderName() const override { return NAME; }

    void setSaturationScale(float scale) { m_saturationScale = scale; }
    float getSaturationScale() const { return m_saturationScale; }
    void setLuminosityScale(float scale) { m_luminosityScale = scale; }
    float getLuminosityScale() const { return m_luminosityScale; }
    // Kept as the components divided by 255.
    void setMaskColor(const engine::Color3B& color);
    const engine::Vec3& getMaskColor() const { return m_maskColor; }

    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::GLProgramState* state) override;

protected:
    KXSpriteShaderColorHSL() = default;

    GLint m_saturationScaleLocation = -1;
    GLint m_luminosityScaleLocation = -1;
    GLint m_maskColorLocation = -1;
    float m_saturationScale = 1.0f;
    float m_luminosityScale = 1.0f;
    engine::Vec3 m_maskColor{0, 0, 0};
};
