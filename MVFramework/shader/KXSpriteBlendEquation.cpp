/*
 * Draws a sprite with a subtracting blend equation when one is chosen. visit queues one command
 * before the sprite's own drawing and one after it; the first sets the equation and the second
 * restores addition.
 */
#include "MVFramework/shader/KXSpriteBlendEquation.h"

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

KXSpriteBlendEquation* KXSpriteBlendEquation::create(const char* file) {
    auto* sprite = new KXSpriteBlendEquation();
    sprite->autorelease();
    sprite->initWithFileOrEmpty(file);
    return sprite;
}

bool KXSpriteBlendEquation::initWithFileOrEmpty(const char* file) {
    // A null or unreadable file still leaves an initialised, empty sprite; false only reports that
    // no picture was loaded.
    if (file && initWithFile(file, true)) return true;
    init();
    return false;
}

void KXSpriteBlendEquation::onBeforeVisitScissor() {
    if (m_blendGlFunc == BLEND_SUBTRACT)
        glBlendEquation(GL_FUNC_SUBTRACT);
    else if (m_blendGlFunc == BLEND_REVERSE_SUBTRACT)
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
}

void KXSpriteBlendEquation::onAfterVisitScissor() {
    // The blend equation is global GL state, so without this reset later drawing would subtract
    // too.
    if (m_blendGlFunc == BLEND_SUBTRACT || m_blendGlFunc == BLEND_REVERSE_SUBTRACT) glBlendEquation(GL_FUNC_ADD);
}

void KXSpriteBlendEquation::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                                  std::uint32_t parentFlags) {
    if (!renderer || !m_visible) return;
    // The callback runs when the renderer executes the command, so m_blendGlFunc is read then, not
    // during the visit.
    m_beforeVisitCommand.init(m_globalZOrder, [this] { onBeforeVisitScissor(); });
    renderer->addCommand(&m_beforeVisitCommand);
    KXSprite::visit(renderer, parentTransform, parentFlags);
    m_afterVisitCommand.init(m_globalZOrder, [this] { onAfterVisitScissor(); });
    renderer->addCommand(&m_afterVisitCommand);
}
