/*
 * Opens an SDL window with an OpenGL ES 2.0 context and makes that context current. Creation goes
 * through a factory that hands back either a fully initialised object or null, and the destructor
 * copes with each stage at which init may stop. A frame ends in swapBuffers, which first runs the
 * calls queued for that swap.
 */
#include "engine/render/WindowGLContext.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {
const char* TAG = "WindowGLContext";
}

std::unique_ptr<WindowGLContext> WindowGLContext::create(const std::string& title, int width, int height,
                                                         bool resizable, const GLSurfaceAttributes& surface) {
    std::unique_ptr<WindowGLContext> context(new WindowGLContext());
    // On failure the unique_ptr deletes the half-built object, and the destructor's null checks
    // skip what init never made.
    if (!context->init(title, width, height, resizable, surface)) return nullptr;
    return context;
}

bool WindowGLContext::init(const std::string& title, int width, int height, bool resizable,
                           const GLSurfaceAttributes& surface) {
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        Log::error(TAG, "cannot create the window '%s': %s", title.c_str(), SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        Log::error(TAG, "cannot create a GL ES 2.0 context: %s", SDL_GetError());
        return false;
    }
    return makeCurrent();
}

WindowGLContext::~WindowGLContext() {
    // The context is made current first so that GL calls in releaseResources reach it; it is then
    // deleted before the window it draws to.
    if (m_context && makeCurrent()) releaseResources();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
}

bool WindowGLContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) != 0) {
        Log::error(TAG, "cannot make the context current: %s", SDL_GetError());
        return false;
    }
    setCurrent(this);
    return true;
}

void WindowGLContext::swapBuffers() {
    std::vector<std::function<void()>> calls;
    // The list is moved out first, so a callback that queues another one adds it for the next swap
    // and does not disturb this loop.
    calls.swap(m_beforeSwap);
    for (auto& call : calls) call();
    SDL_GL_SwapWindow(m_window);
}

int WindowGLContext::getFrameWidth() const {
    int w = 0, h = 0;
    // The drawable size is in pixels and can exceed the window size on a high-DPI display.
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int WindowGLContext::getFrameHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

void WindowGLContext::setSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

} // namespace engine
