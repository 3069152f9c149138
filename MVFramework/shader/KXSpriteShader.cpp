/*
 * Attaches a named fragment program to a sprite at initialisation and feeds it at draw time.
 * Initialisation ends with onInitShaderEnded, where an effect sets its defaults; each draw then
 * queues a command ahead of the quad, and the mask and the effect's uniforms are set on the
 * program state when the renderer runs that command. Programs are shared by name through one
 * cache, so a name must stand for one fragment source.
 */
#include "MVFramework/shader/KXSpriteShader.h"

#include "MVFramework/shader/KXShaderProgramCache.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

std::unordered_map<std::string, engine::GLProgram*>*& KXSpriteShader::s_glProgramCache =
    KXShaderProgramCache::s_glProgramCache;

engine::GLProgram* KXSpriteShader::addShader(const char* name, const char* fragmentSource) {
    return KXShaderProgramCache::addShader(name, fragmentSource);
}

engine::GLProgram* KXSpriteShader::getShader(const char* name) { return KXShaderProgramCache::getShader(name); }

KXSpriteShader::~KXSpriteShader() { engine::safeRelease(m_maskTexture); }

bool KXSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!KXSprite::initWithTexture(texture, rect, rotated)) return false;
    engine::GLProgram* program = addShader(getShaderName(), getShaderFrag());
    // A missing program does not fail the sprite: it keeps whatever program the base
    // initialisation gave it, and onInitShaderEnded is not run.
    if (!program) {
        engine::Log::debug("KXUtils", "%s: %s", "initWithTexture", getShaderName());
        m_maskUniformLocation = -1;
        return true;
    }
    m_maskUniformLocation = program->getUniformLocation("u_mask");
    setGLProgram(program);
    onInitShaderEnded();
    return true;
}

void KXSpriteShader::setMaskTexture(engine::Texture2D* texture) { engine::assignRetained(m_maskTexture, texture); }

bool KXSpriteShader::usesOwnProgram() const {
    engine::GLProgramState* state = getGLProgramState();
    return state && state->getGLProgram() && state->getGLProgram() == getShader(getShaderName());
}

void KXSpriteShader::onDrawBindParameters(engine::GLProgramState*) {}

void KXSpriteShader::onDraw(const engine::Mat4& transform, std::uint32_t) {
    engine::GLProgramState* state = getGLProgramState();
    if (!state || !usesOwnProgram()) return;
    // Without a mask of its own the sprite is its own mask, whatever other sprites of the program bound.
    if (m_maskUniformLocation != -1) state->setUniformTexture("u_mask", m_maskTexture ? m_maskTexture : m_texture);
    onDrawBindParameters(state);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    state->apply(renderer ? renderer->getCommandProjection() : engine::Mat4::IDENTITY, transform);
}

void KXSpriteShader::draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) {
    if (!renderer) return;
    // The lambda runs when the renderer reaches the command, so it copies transform and flags; it
    // also holds a bare this, so the sprite must live until then.
    m_drawCommand.init(m_globalZOrder, [this, transform, flags] { onDraw(transform, flags); });
    renderer->addCommand(&m_drawCommand);
    KXSpriteBlendEquation::draw(renderer, transform, flags);
}
