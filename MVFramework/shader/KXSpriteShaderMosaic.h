#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// Cells of mosaic × mosaic window pixels, each the mean of the texels it covers; the vertex colour is
// not applied. The cells follow the window, so the look depends on where the sprite is drawn.
class KXSpriteShaderMosaic : public KXSpriteShader {
public:
    static constexpr const char* NAME = "mosaic";
    static KXSpriteShaderMosaic* create(const char* file) { return createEffect(new KXSpriteShaderMosaic(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_mosaic_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_mosaic_frag; }
    const char* getShaderName() const override { return NAME; }

    // Ignored when <= 0.
    void setMosaic(float size);
    float getMosaic() const { return m_mosaic; }

    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::GLProgramState* state) override;

protected:
    KXSpriteShaderMosaic() = default;

    float m_mosaic = 0.0f;
};
