#pragma once

#include "engine/render/GLContext.h"

#include <memory>

namespace engine {

// A GL ES 2.0 context without a window: EGL on the surfaceless platform (Mesa's software renderer
// in tests and CI), drawing into a frame buffer object with RGBA8 colour and depth 24 / stencil 8.
class HeadlessGLContext : public GLContext {
public:
    // Null, with a log line, when EGL or the frame buffer cannot be made.
    static std::unique_ptr<HeadlessGLContext> create(int width, int height);
    ~HeadlessGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int getFrameWidth() const override { return m_width; }
    int getFrameHeight() const override { return m_height; }
    // The frame, or while the frame is not drawn the stand-in that takes its drawing.
    GLuint getFrameBuffer() const override { return m_drawn || !m_standIn ? m_frameBuffer : m_standIn; }

    // Whether the frames from now on are drawn into the frame (the default). An undrawn frame runs the
    // same commands, but those aimed at the frame land on a stand-in of one pixel, which costs no fill;
    // the frame keeps the last drawn picture. False, with a log line, when the stand-in cannot be made.
    bool setFrameDrawn(bool drawn);
    bool isFrameDrawn() const { return m_drawn || !m_standIn; }

    // Reallocates the frame; its contents are lost.
    bool setFrameSize(int width, int height);
    // GL_RENDERER, for the log.
    const char* getRendererName() const;

private:
    HeadlessGLContext() = default;
    bool init(int width, int height);
    bool createFrame(int width, int height);
    void destroyFrame();
    void destroyStandIn();
    // Waits for the frame in flight, if any, and lets it go.
    void finishFrameInFlight();

    void* m_display = nullptr;
    // The fence of the last frame sent on; null while none is in flight or fences are missing.
    void* m_frameInFlight = nullptr;
    void* m_context = nullptr;
    GLuint m_frameBuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depthStencil = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_drawn = true;
    GLuint m_standIn = 0;
    GLuint m_standInColour = 0;
    GLuint m_standInDepthStencil = 0;
};

} // namespace engine
