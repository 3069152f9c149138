#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// A tent-weighted blur: texels at pixel offsets from -radius + step up to below radius, in steps of
// radius / sample number on each axis, weighted (radius - |x|)(radius - |y|).
class KXSpriteShaderBlur : public KXSpriteShader {
public:
    static constexpr const char* NAME = "blur";
    static KXSpriteShaderBlur* create(const char* file) { return createEffect(new KXSpriteShaderBlur(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_blur_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_blur_frag; }
    const char* getShaderName() const override { return NAME; }

    // Ignored when <= 0.
    void setBlurRadius(float radius);
    float getBlurRadius() const { return m_blurRadius; }
    // Ignored when <= 1.
    void setBlurSampleNum(float samples);
    float getBlurSampleNum() const { return m_blurSampleNum; }

    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::GLProgramState* state) override;

protected:
    KXSpriteShaderBlur() = default;

    float m_blurRadius = 0.0f;
    float m_blurSampleNum = 3.0f;
};
