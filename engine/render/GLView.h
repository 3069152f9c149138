#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/platform/DesignResolution.h"

#include <memory>

namespace engine {

class GLContext;

// The drawing surface as the scene sees it: the frame of pixels of a GL context, the viewport, the
// visible part of the design, and the scissor in design points. The design resolution is the
// director's: the view reads it, so a view drawn outside the director's loop needs the director's frame
// size to match its own.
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

    // The frame in pixels; follows the context unless set by hand (a resized window, through the director).
    Size getFrameSize() const { return m_frameSize; }
    void setFrameSize(float width, float height);

    // The director's design resolution.
    const DesignResolution& getResolution() const;
    Size getDesignResolutionSize() const { return getResolution().getDesignSize(); }
    float getScaleX() const { return getResolution().getScaleX(); }
    float getScaleY() const { return getResolution().getScaleY(); }
    Rect getViewPortRect() const { return getResolution().getViewportRect(); }
    Size getVisibleSize() const { return getResolution().getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return getResolution().getVisibleOrigin(); }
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
    Size m_frameSize;
};

} // namespace engine
