#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel's lightness with the mask's hue and saturation. Where the mask or the texel is
// transparent, the texel is drawn unchanged.
class KXSpriteShaderColor : public KXSpriteShader {
public:
    static constexpr const char* NAME = "color";
    static KXSpriteShaderColor* create(const char* file) { return createEffect(new KXSpriteShaderColor(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_color_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_color_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderColor() = default;
};
