/*
 * A brush stamp that draws itself in one of two ways. In queue mode it leaves the work to the
 * engine's sprite; otherwise it sends its quad straight to OpenGL, into whatever target is bound
 * at that moment. Both create methods choose the shader program for the mode in force, and draw
 * asks for the mode again on each call, so the mode should be settled before stamps are made.
 */
#include "MVFramework/canvas/KXPenSprite.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstddef>

KXPenSprite* KXPenSprite::create(const char* file) {
    auto* sprite = new KXPenSprite();
    if (!file || !sprite->initWithFile(file, true)) {
        delete sprite;
        return nullptr;
    }
    sprite->useImmediateProgram();
    sprite->autorelease();
    return sprite;
}

KXPenSprite* KXPenSprite::createWithTexture(engine::Texture2D* texture) {
    auto* sprite = new KXPenSprite();
    if (!texture || !sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->useImmediateProgram();
    sprite->autorelease();
    return sprite;
}

void KXPenSprite::useImmediateProgram() {
    if (KXCanvas::isUseRenderQueueMode()) return;
    // This program is given the projection and the sprite's transform in drawNow, so the quad's
    // corners can stay in local coordinates.
    setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName(
        engine::GLProgram::SHADER_POSITION_TEXTURE_COLOR));
}

void KXPenSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t flags) {
    if (KXCanvas::isUseRenderQueueMode()) {
        engine::Sprite::draw(renderer, transform, flags);
        return;
    }
    drawNow(renderer, transform);
}

void KXPenSprite::drawNow(engine::Renderer* renderer, const engine::Mat4& transform) {
    if (!renderer || !m_programState || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    // Colour and opacity reach the shader through the quad's vertices, so a change since the last
    // stamp must be written there before the arrays are read.
    if (m_colorDirty || m_appliedColor != m_displayedColor || m_appliedOpacity != m_displayedOpacity) updateColor();
    m_programState->apply(renderer->getMatrix(engine::Renderer::MatrixStack_e::PROJECTION), transform);
    engine::GLStateCache::bindTexture2D(0, m_texture ? m_texture->getName() : 0);
    engine::GLStateCache::blendFunc(m_blendFunc.src, m_blendFunc.dst);

    // The quad's corners tl, bl, tr, br make a strip; client-side arrays, so no buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(engine::V3F_C4B_T2F);
    // Points into this sprite's own memory. OpenGL reads it during glDrawArrays, so the quad may
    // change freely for the next stamp once that call returns.
    const auto* base = reinterpret_cast<const unsigned char*>(&m_quad.tl);
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_COLOR);
    glEnableVertexAttribArray(engine::GLProgram::ATTRIB_TEX_COORD);
    glVertexAttribPointer(engine::GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, vertices));
    // GL_TRUE scales the bytes, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(engine::GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, colors));
    glVertexAttribPointer(engine::GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, texCoords));
    // Four vertices give two triangles, tl-bl-tr and bl-tr-br, which share an edge and cover the
    // quad. This relies on the corners lying in that order in memory.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
