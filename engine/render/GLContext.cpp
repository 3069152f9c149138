#include "engine/render/GLContext.h"

#include "engine/render/GLStateCache.h"

namespace engine {

GLContext* GLContext::s_current = nullptr;

GLContext::~GLContext() {
    if (s_current == this) s_current = nullptr;
}

void GLContext::bindFrameBuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, getFrameBuffer()); }

void GLContext::setCurrent(GLContext* context) {
    if (s_current != context) GLStateCache::invalidate();
    s_current = context;
}

} // namespace engine
