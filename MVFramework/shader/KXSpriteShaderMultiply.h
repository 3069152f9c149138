/*
 * Ties the name "multiply" to its fragment source and leaves loading, mask binding and drawing to
 * KXSpriteShader; with no mask set each texel is squared, so a channel of 0.5 becomes 0.25.
 */
#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The texel times the mask.
class KXSpriteShaderMultiply : public KXSpriteShader {
public:
    static constexpr const char* NAME = "multiply";
    static KXSpriteShaderMultiply* create(const char* file) { return createEffect(new KXSpriteShaderMultiply(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_multiply_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_multiply_frag; }
    const char* getShaderName() const override { return NAME; }

protected:
    KXSpriteShaderMultiply() = default;
};
