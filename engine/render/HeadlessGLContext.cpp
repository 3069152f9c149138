/*
 * Runs GL ES without a window by making an EGL context current with no surface and drawing into a
 * frame buffer object. Creation goes from the shared display to a context, makes it current and
 * then allocates the frame, since GL objects need a current context. Each swap places a fence
 * behind the finished frame and waits for the previous one, which bounds the work queued in the
 * driver. While drawing is switched off, a second, one-pixel frame buffer takes the place of the
 * frame.
 */
#include "engine/render/HeadlessGLContext.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine {

namespace {

const char* TAG = "HeadlessGLContext";

// The display is shared by every headless context of the process and never terminated: EGL
// returns the same display for the same platform, and terminating it would end the other contexts.
EGLDisplay surfacelessDisplay() {
    static EGLDisplay s_display = EGL_NO_DISPLAY;
    static bool s_tried = false;
    // A failure is remembered too: later calls return EGL_NO_DISPLAY without trying or logging
    // again.
    if (s_tried) return s_display;
    s_tried = true;
    // Querying without a display gives the client extensions, and null where EGL does not support
    // that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        Log::error(TAG, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
        return s_display;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Log::error(TAG, "eglGetPlatformDisplayEXT is missing");
        return s_display;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::error(TAG, "cannot initialise the surfaceless EGL display (0x%x)", eglGetError());
        return s_display;
    }
    // Stored after eglInitialize succeeded, so callers get either an initialised display or
    // EGL_NO_DISPLAY.
    s_display = display;
    return s_display;
}

// The shared display's fence calls (EGL_KHR_fence_sync), null where it has none.
struct FenceCalls {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
};

const FenceCalls& fenceCalls() {
    static const FenceCalls s_calls = [] {
        FenceCalls calls;
        EGLDisplay display = surfacelessDisplay();
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync")) return calls;
        calls.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        calls.wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        calls.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        // All three or none, so testing create is enough to know that wait and destroy exist.
        if (!calls.create || !calls.wait || !calls.destroy) calls = FenceCalls{};
        return calls;
    }();
    return s_calls;
}

} // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height) {
    std::unique_ptr<HeadlessGLContext> context(new HeadlessGLContext());
    // A half-built context is cleaned up by the destructor, which releases nothing until m_context
    // is set.
    if (!context->init(width, height)) return nullptr;
    return context;
}

bool HeadlessGLContext::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error(TAG, "invalid frame size %dx%d", width, height);
        return false;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Log::error(TAG, "cannot bind the GL ES API (0x%x)", eglGetError());
        return false;
    }
    // A surface type of 0 accepts configs that support no surface at all. Left out, EGL would ask
    // for window support by default, which a surfaceless display need not offer.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Without a matching config the context is requested with none, which works where EGL supports
    // contexts without a config.
    EGLContext context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::error(TAG, "cannot create a GL ES 2.0 context (0x%x)", eglGetError());
        return false;
    }
    m_context = context;
    if (!makeCurrent()) return false;
    return createFrame(width, height);
}

HeadlessGLContext::~HeadlessGLContext() {
    if (m_context) {
        // The order matters: the fence is waited for first, GL objects go while the context is
        // current, and the context is detached before it is destroyed. The display stays
        // initialised for other contexts.
        finishFrameInFlight();
        if (makeCurrent()) releaseResources();
        destroyFrame();
        destroyStandIn();
        eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(static_cast<EGLDisplay>(m_display), static_cast<EGLContext>(m_context));
        eglReleaseThread();
    }
}

bool HeadlessGLContext::makeCurrent() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(m_context))) {
        Log::error(TAG, "eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    // Recorded after EGL accepted the switch, so a failed call leaves the previous record in
    // place.
    setCurrent(this);
    return true;
}

void HeadlessGLContext::swapBuffers() {
    // No window to show. At most one frame stays in flight: this one is sent on to be drawn while the
    // next is built, and the one before must have finished. Queued frames hold their vertex data and
    // commands in the driver until drawn, so letting them pile up grows the process without bound.
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    const FenceCalls& fences = fenceCalls();
    // The fence follows all commands of this frame, so it signals once they are done. Without one,
    // glFinish waits for the frame itself and nothing stays in flight.
    EGLSyncKHR fence = fences.create ? fences.create(display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    if (fence == EGL_NO_SYNC_KHR) {
        glFinish();
        return;
    }
    // The flush sends the fence to the driver along with the frame; the later wait does not flush
    // by itself. At the swap of frame 5, fence 5 is sent, fence 4 is waited for, and 5 is then
    // kept.
    glFlush();
    finishFrameInFlight();
    m_frameInFlight = fence;
}

void HeadlessGLContext::finishFrameInFlight() {
    if (!m_frameInFlight) return;
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    const FenceCalls& fences = fenceCalls();
    // Blocks without a time limit. The flag 0 asks for no flush, relying on the one made in
    // swapBuffers.
    fences.wait(display, static_cast<EGLSyncKHR>(m_frameInFlight), 0, EGL_FOREVER_KHR);
    fences.destroy(display, static_cast<EGLSyncKHR>(m_frameInFlight));
    m_frameInFlight = nullptr;
}

bool HeadlessGLContext::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error(TAG, "invalid frame size %dx%d", width, height);
        return false;
    }
    makeCurrent();
    // The old frame goes before the new one is made, so if that fails there is no frame and the
    // size reads 0x0.
    destroyFrame();
    return createFrame(width, height);
}

const char* HeadlessGLContext::getRendererName() const {
    // glGetString returns null when no context is current, which becomes an empty string here.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

namespace {

// A frame buffer with RGBA8 colour and depth 24 / stencil 8 of that size, left bound; false when incomplete.
bool makeFrameBuffer(int width, int height, GLuint& frameBuffer, GLuint& colour, GLuint& depthStencil) {
    glGenFramebuffers(1, &frameBuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // One packed buffer serves both attachments, because core ES 2.0 has no combined depth-stencil
    // attachment point. On failure the objects remain for the caller to delete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Names are reset to 0 through the references, so a second call does nothing. Afterwards no usable
// frame buffer is bound, as this context has no surface behind name 0.
void deleteFrameBuffer(GLuint& frameBuffer, GLuint& colour, GLuint& depthStencil) {
    if (frameBuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &frameBuffer);
    }
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    frameBuffer = colour = depthStencil = 0;
}

} // namespace

bool HeadlessGLContext::setFrameDrawn(bool drawn) {
    m_drawn = drawn;
    if (drawn || m_standIn) return true;
    if (!makeFrameBuffer(1, 1, m_standIn, m_standInColour, m_standInDepthStencil)) {
        Log::error(TAG, "the stand-in of undrawn frames is incomplete; every frame is drawn");
        // Clearing m_standIn makes getFrameBuffer return the real frame although m_drawn stays
        // false.
        destroyStandIn();
        bindFrameBuffer();
        return false;
    }
    bindFrameBuffer();
    return true;
}

void HeadlessGLContext::destroyStandIn() { deleteFrameBuffer(m_standIn, m_standInColour, m_standInDepthStencil); }

bool HeadlessGLContext::createFrame(int width, int height) {
    if (!makeFrameBuffer(width, height, m_frameBuffer, m_colour, m_depthStencil)) {
        // Logged before destroyFrame, as the status belongs to the frame buffer still bound.
        Log::error(TAG, "off-screen frame %dx%d is incomplete (0x%x)", width, height, glCheckFramebufferStatus(GL_FRAMEBUFFER));
        destroyFrame();
        return false;
    }
    m_width = width;
    m_height = height;
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessGLContext::destroyFrame() {
    deleteFrameBuffer(m_frameBuffer, m_colour, m_depthStencil);
    m_width = m_height = 0;
}

} // namespace engine
