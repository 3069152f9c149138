#pragma once

#include "engine/render/GL.h"

namespace engine {

// A GL ES 2.0 context and the frame it draws into: a window's back buffer, or an off-screen
// frame buffer of the chosen size when headless. Exactly one is current on the render thread.
class GLContext {
public:
    GLContext() = default;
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

protected:
    static void setCurrent(GLContext* context);

private:
    static GLContext* s_current;
};

} // namespace engine
