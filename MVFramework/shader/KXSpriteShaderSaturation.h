#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel's hue and lightness with the mask's saturation. Where the mask or the texel is
// transparent, the texel is drawn unchanged.
class KXSpriteShaderSaturation : public KXSpriteShader {
public:
    static constexpr const char* NAME = "saturation";
    static KXSpriteShaderSaturation* create(const char* file) { return createEffect(new KXSpriteShaderSaturation(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_saturation_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_saturation_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderSaturation() = default;
};
