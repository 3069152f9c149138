/*
 * Ties the name "overlay" to its fragment source for KXSpriteShader to load and draw; a mask
 * channel of 0.5 leaves the texel as it was, for instance 0.25 gives 2 × 0.25 × 0.5 = 0.25.
 */
#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel overlaid with the mask.
class KXSpriteShaderOverlay : public KXSpriteShader {
public:
    static constexpr const char* NAME = "overlay";
    static KXSpriteShaderOverlay* create(const char* file) { return createEffect(new KXSpriteShaderOverlay(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_overlay_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_overlay_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderOverlay() = default;
};
