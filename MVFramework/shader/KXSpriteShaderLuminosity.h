#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel's hue and saturation with the mask's lightness. Where the mask or the texel is
// transparent, the texel is drawn unchanged.
class KXSpriteShaderLuminosity : public KXSpriteShader {
public:
    static constexpr const char* NAME = "luminosity";
    static KXSpriteShaderLuminosity* create(const char* file) { return createEffect(new KXSpriteShaderLuminosity(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_luminosity_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_luminosity_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderLuminosity() = default;
};
