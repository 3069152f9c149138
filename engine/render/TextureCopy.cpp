/*
 * Duplicates a texture on the GPU: an empty texture of the same size and format is allocated, the
 * source is attached to a temporary framebuffer, and its pixels are copied from there into the new
 * one. The caller's framebuffer binding is restored whether or not the copy succeeds.
 */
#include "engine/render/TextureCopy.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* copyTexture(const Texture2D* source) {
    if (!source || !source->getName() || source->getContextId() != GLContext::getCurrentId()) {
        Log::error("Texture2D", "no texture of this context to copy");
        return nullptr;
    }
    const int wide = source->getPixelsWide(), high = source->getPixelsHigh();
    auto* copy = new Texture2D();
    // Set before the storage exists, so initWithData applies the source's filter.
    if (!source->isAntiAlias()) copy->setAliasTexParameters();
    // Null data reserves storage without filling it.
    if (!copy->initWithData(nullptr, source->getPixelFormat(), wide, high, source->hasPremultipliedAlpha())) {
        copy->release();
        return nullptr;
    }

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        GLStateCache::bindTexture2D(0, copy->getName());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, wide, high);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &frameBuffer);
    // Tested after the cleanup, so failure leaves no framebuffer behind.
    if (!complete) {
        Log::error("Texture2D", "a %dx%d texture cannot be read for a copy", wide, high);
        copy->release();
        return nullptr;
    }
    copy->autorelease();
    return copy;
}

} // namespace engine
