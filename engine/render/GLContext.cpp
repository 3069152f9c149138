#include "engine/render/GLContext.h"

#include "engine/render/GLStateCache.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::uint64_t s_nextId = 1;

// Never destroyed: a context kept in a static may go after every other static.
std::vector<GLContext::GoingHook>& goingHooks() {
    static auto* s_hooks = new std::vector<GLContext::GoingHook>();
    return *s_hooks;
}

} // namespace

GLContext* GLContext::s_current = nullptr;

GLContext::GLContext() : m_id(s_nextId++) {}

GLContext::~GLContext() {
    if (s_current == this) {
        s_current = nullptr;
        GLStateCache::invalidate();
    }
}

void GLContext::bindFrameBuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, getFrameBuffer()); }

void GLContext::setCurrent(GLContext* context) {
    if (s_current != context) GLStateCache::invalidate();
    s_current = context;
}

void GLContext::addGoingHook(GoingHook hook) {
    std::vector<GoingHook>& hooks = goingHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void GLContext::releaseResources() {
    if (s_current != this) return;
    // A hook may release objects that add hooks.
    std::vector<GoingHook> hooks = goingHooks();
    for (GoingHook hook : hooks) hook(m_id);
    GLStateCache::invalidate();
}

} // namespace engine
