/*
 * Ties the name "screen" to its fragment source for KXSpriteShader to load and draw; a black mask
 * leaves the texel alone, and 0.5 screened by 0.5 gives 1 - 0.5 × 0.5 = 0.75.
 */
#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel screened by the mask.
class KXSpriteShaderScreen : public KXSpriteShader {
public:
    static constexpr const char* NAME = "screen";
    static KXSpriteShaderScreen* create(const char* file) { return createEffect(new KXSpriteShaderScreen(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_screen_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_screen_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderScreen() = default;
};
