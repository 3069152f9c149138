#pragma once

#include "engine/render/GL.h"

#include <cstdint>

namespace engine {

// A GL ES 2.0 context and the frame it draws into: a window's back buffer, or an off-screen
// frame buffer of the chosen size when headless. Exactly one is current on the render thread.
class GLContext {
public:
    GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;
    virtual ~GLContext();

    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    // The frame in pixels.
    virtual int getFrameWidth() const = 0;
    virtual int getFrameHeight() const = 0;
    // The frame buffer object that stands for the frame: 0 for a window.
    virtual GLuint getFrameBuffer() const = 0;

    void bindFrameBuffer() const;

    // The context made current last, or null.
    static GLContext* getCurrent() { return s_current; }
    // A number no other context of the process has had; GL names belong to the context they were made in.
    std::uint64_t getId() const { return m_id; }
    // The id of the current context, 0 for none.
    static std::uint64_t getCurrentId() { return s_current ? s_current->m_id : 0; }

    // Called with the id of a context about to go, while it is still current, so that caches can
    // release what they made in it. Each function is kept once. Render thread.
    using GoingHook = void (*)(std::uint64_t contextId);
    static void addGoingHook(GoingHook hook);

protected:
    static void setCurrent(GLContext* context);
    // Subclasses call this in their destructor with the context current, before it is destroyed.
    void releaseResources();

private:
    static GLContext* s_current;
    std::uint64_t m_id;
};

} // namespace engine
