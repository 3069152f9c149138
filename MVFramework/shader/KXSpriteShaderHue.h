#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel's saturation and lightness with the mask's hue. Where the mask or the texel is
// transparent, the texel is drawn unchanged.
class KXSpriteShaderHue : public KXSpriteShader {
public:
    static constexpr const char* NAME = "hue";
    static KXSpriteShaderHue* create(const char* file) { return createEffect(new KXSpriteShaderHue(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_hue_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_hue_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderHue() = default;
};
