#pragma once

#include "MVFramework/shader/KXSpriteShader.h"
#include "MVFramework/shader/KXSpriteShaderSources.h"

// The blur at radius 5 with 3 samples: offsets of about -3.33, -1.67, 0, 1.67 and 3.33 pixels on each
// axis, weights (5 - |x|)(5 - |y|) out of 225. A node drawn with getShader() elsewhere sets
// "resolution" (1 / width, 1 / height in pixels) itself.
class KXSpriteShaderBlurQuick : public KXSpriteShader {
public:
    static constexpr const char* NAME = "blurQuick";
    static KXSpriteShaderBlurQuick* create(const char* file) { return createEffect(new KXSpriteShaderBlurQuick(), file); }
    static engine::GLProgram* getShader() { return addShader(NAME, kxshader_sprite_blurquick_frag); }
    const char* getShaderFrag() const override { return kxshader_sprite_blurquick_frag; }
    const char* getShaderName() const override { return NAME; }

    void onDrawBindParameters(engine::GLProgramState* state) override;

protected:
    KXSpriteShaderBlurQuick() = default;
};
