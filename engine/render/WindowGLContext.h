#pragma once

#include "engine/render/GLContext.h"
#include "engine/render/GLSurfaceAttributes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// A GL ES 2.0 context on an SDL2 window with the surface asked for (RGBA8, depth 24 and stencil 8 by
// default). The host makes it and owns it; SDL's video part must be initialised first.
class WindowGLContext : public GLContext {
public:
    // Null, with a log line, when the window or the context cannot be made.
    static std::unique_ptr<WindowGLContext> create(const std::string& title, int width, int height,
                                                   bool resizable = true, const GLSurfaceAttributes& surface = {});
    ~WindowGLContext() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    int getFrameWidth() const override;
    int getFrameHeight() const override;
    GLuint getFrameBuffer() const override { return 0; }

    SDL_Window* getWindow() const { return m_window; }
    void setSwapInterval(int interval);
    // Called once just before the next swap, while the back buffer still holds the frame (reads of it).
    void callBeforeNextSwap(std::function<void()> call) { m_beforeSwap.push_back(std::move(call)); }

private:
    WindowGLContext() = default;
    bool init(const std::string& title, int width, int height, bool resizable, const GLSurfaceAttributes& surface);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::vector<std::function<void()>> m_beforeSwap;
};

} // namespace engine
