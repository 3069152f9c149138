#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/platform/DesignResolution.h"

#include <memory>

namespace engine {

class GLContext;

// The drawing surface as the scene sees it: the frame of pixels of a GL context, the design
// resolution mapped onto it, the viewport, the visible part of the design, and the scissor in
// design points.
class GLView : public Ref {
public:
    // The view uses the context without owning it.
    static GLView* create(GLContext* context);
    // The view owns the context.
    static GLView* create(std::unique_ptr<GLContext> context);
    ~GLView() override;

    GLContext* getContext() const { return m_context; }
    bool makeCurrent();
    void swapBuffers();

    // The frame in pixels; follows the context unless set by hand (a resized window).
    Size getFrameSize() const { return m_resolution.getFrameSize(); }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, DesignResolution::Policy_e policy);
    Size getDesignResolutionSize() const { return m_resolution.getDesignSize(); }
    const DesignResolution& getResolution() const { return m_resolution; }
    float getScaleX() const { return m_resolution.getScaleX(); }
    float getScaleY() const { return m_resolution.getScaleY(); }
    Rect getViewPortRect() const { return m_resolution.getViewportRect(); }
    Size getVisibleSize() const { return m_resolution.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return m_resolution.getVisibleOrigin(); }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }

    // The orthographic projection over the design rectangle (z from -1024 to 1024).
    Mat4 getProjection() const;
    // Binds the context's frame buffer and sets the viewport rectangle.
    void applyViewport() const;

    // Scissor in design points on the frame buffer of this view.
    void setScissorInPoints(float x, float y, float w, float h) const;
    bool isScissorEnabled() const;
    Rect getScissorRect() const;

    // A point of the window (origin top left, pixels) in design points (origin bottom left).
    Vec2 convertFromWindow(const Vec2& windowPoint) const;

    // The list of current touches goes here (events).

private:
    GLView() = default;
    bool init(GLContext* context);

    GLContext* m_context = nullptr;
    std::unique_ptr<GLContext> m_ownedContext;
    DesignResolution m_resolution;
};

} // namespace engine
