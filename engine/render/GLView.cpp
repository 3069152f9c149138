/*
 * Joins a GL context, which supplies the pixels, to the director's design resolution, which
 * supplies scale and viewport. Conversions from design points multiply by the scale and add the
 * viewport origin; reading the scissor back does the reverse. The resolution is fetched at each
 * call, so a change in the director takes effect without telling the view.
 */
#include "engine/render/GLView.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/GLContext.h"

#include <cmath>

namespace engine {

GLView* GLView::create(GLContext* context) {
    GLView* view = new GLView();
    if (!view->init(context)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GLView* GLView::create(std::unique_ptr<GLContext> context) {
    GLView* view = create(context.get());
    // Ownership moves after init succeeded. When it fails, the context is destroyed with the
    // parameter as this call ends.
    if (view) view->m_ownedContext = std::move(context);
    return view;
}

// Defined here, where GLContext is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GLView::~GLView() = default;

bool GLView::init(GLContext* context) {
    if (!context) {
        Log::error("GLView", "no GL context");
        return false;
    }
    m_context = context;
    // The size is copied once; a later change of the context's frame reaches the view through
    // setFrameSize, which in turn does not resize the context.
    m_frameSize = Size(static_cast<float>(context->getFrameWidth()), static_cast<float>(context->getFrameHeight()));
    return true;
}

bool GLView::makeCurrent() { return m_context->makeCurrent(); }

void GLView::swapBuffers() { m_context->swapBuffers(); }

void GLView::setFrameSize(float width, float height) { m_frameSize = Size(width, height); }

const DesignResolution& GLView::getResolution() const { return Director::getInstance()->getDesignResolution(); }

Mat4 GLView::getProjection() const {
    Size design = getDesignResolutionSize();
    return Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
}

void GLView::applyViewport() const {
    m_context->bindFrameBuffer();
    const Rect& vp = getViewPortRect();
    // Rounding to nearest keeps a float such as 719.9999 from being cut to 719.
    glViewport(static_cast<GLint>(std::lround(vp.origin.x)), static_cast<GLint>(std::lround(vp.origin.y)),
               static_cast<GLsizei>(std::lround(vp.size.width)), static_cast<GLsizei>(std::lround(vp.size.height)));
}

void GLView::setScissorInPoints(float x, float y, float w, float h) const {
    const Rect& vp = getViewPortRect();
    float sx = getScaleX(), sy = getScaleY();
    // The origin rounds down and the size rounds up, each on its own. With scale 1.5 and the
    // viewport at 0, x = 1 and w = 3 become left 1 and width 5.
    glScissor(static_cast<GLint>(std::floor(x * sx + vp.origin.x)), static_cast<GLint>(std::floor(y * sy + vp.origin.y)),
              static_cast<GLsizei>(std::ceil(w * sx)), static_cast<GLsizei>(std::ceil(h * sy)));
}

bool GLView::isScissorEnabled() const { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

Rect GLView::getScissorRect() const {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const Rect& vp = getViewPortRect();
    float sx = getScaleX(), sy = getScaleY();
    // The rounding of setScissorInPoints is not undone: left 1 and width 5 at scale 1.5 come back
    // as about 0.67 and 3.33, not 1 and 3.
    return {(box[0] - vp.origin.x) / sx, (box[1] - vp.origin.y) / sy, box[2] / sx, box[3] / sy};
}

Vec2 GLView::convertFromWindow(const Vec2& windowPoint) const {
    return getResolution().frameToDesign(windowPoint);
}

} // namespace engine
