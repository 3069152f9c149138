#pragma once

#include "MVFramework/shader/KXSpriteBlendEquation.h"
#include "engine/render/GL.h"

#include <string>
#include <unordered_map>

namespace engine {
class GLProgram;
class GLProgramState;
class Texture2D;
} // namespace engine

// A blend-equation sprite drawn with a fragment shader chosen by name (compiled once per name and shared
// through KXShaderProgramCache), optionally with a second texture, the mask, bound to "u_mask". Each
// effect names its shader and sets its uniforms in onDrawBindParameters. Without a mask texture the sprite's
// own texture is the mask.
class KXSpriteShader : public KXSpriteBlendEquation {
public:
    // The shared cache (KXShaderProgramCache's).
    static std::unordered_map<std::string, engine::GLProgram*>*& s_glProgramCache;
    static engine::GLProgram* addShader(const char* name, const char* fragmentSource);
    static engine::GLProgram* getShader(const char* name);

    // The engine sprite's initialisation, then the effect's program.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    using KXSprite::initWithTexture;
    // Retained; null for none.
    void setMaskTexture(engine::Texture2D* texture);
    engine::Texture2D* getMaskTexture() const { return m_maskTexture; }
    GLint getMaskUniformLocation() const { return m_maskUniformLocation; }
    ~KXSpriteShader() override;

    virtual const char* getShaderFrag() const = 0;
    virtual const char* getShaderName() const = 0;
    // Run by create once the sprite is made.
    virtual void onInit() {}
    // Sets the effect's uniforms on the sprite's own program state.
    virtual void onDrawBindParameters(engine::GLProgramState* state);
    virtual void onInitShaderEnded() {}
    // Run by the command queued just before the sprite's quad.
    virtual void onDraw(const engine::Mat4& transform, std::uint32_t flags);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) override;

protected:
    KXSpriteShader() = default;
    // new, autorelease, initialise from the file (empty when it does not load), onInit.
    template <class T>
    static T* createEffect(T* sprite, const char* file) {
        sprite->autorelease();
        sprite->initWithFileOrEmpty(file);
        sprite->onInit();
        return sprite;
    }
    // Whether the sprite draws with its effect's program (not, say, the shared grey one).
    bool usesOwnProgram() const;

    engine::Texture2D* m_maskTexture = nullptr;
    GLint m_maskUniformLocation = -1;
    engine::CustomCommand m_drawCommand;
};
