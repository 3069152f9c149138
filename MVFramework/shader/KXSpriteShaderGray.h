#pragma once

#include "MVFramework/sprite/KXSprite.h"

namespace engine {
class GLProgram;
} // namespace engine

// A sprite shown grey from the start: the grey program of KXGrayProgram, through KXBase's grey switch.
class KXSpriteShaderGray : public KXSprite {
public:
    static constexpr const char* NAME = "gray";
    // Returned even when the file does not load (then empty).
    static KXSpriteShaderGray* create(const char* file);
    // The cached grey program (KXGrayProgram::getShader).
    static engine::GLProgram* getShader();

    // Turns the grey state on, with the children.
    virtual void onInit();

protected:
    KXSpriteShaderGray() = default;
};
