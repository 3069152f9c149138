#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// How a design resolution maps onto a frame of pixels.
//  NO_BORDER: one scale, the larger of the two ratios, so the frame is filled and the design is
//             cropped on one axis (the viewport's origin is then negative on that axis).
//  SHOW_ALL:  one scale, the smaller ratio; the design fits whole with bars.
//  EXACT_FIT: each axis scaled on its own.
class DesignResolution {
public:
    enum class Policy_e { NO_BORDER, SHOW_ALL, EXACT_FIT };

    DesignResolution() = default;
    DesignResolution(const Size& frame, const Size& design, Policy_e policy);

    const Size& getFrameSize() const { return m_frame; }
    const Size& getDesignSize() const { return m_design; }
    Policy_e getPolicy() const { return m_policy; }
    // Frame pixels per design point.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design rectangle lies in the frame, in pixels.
    const Rect& getViewportRect() const { return m_viewport; }
    // The part of the design that the frame shows, in design points.
    const Size& getVisibleSize() const { return m_visibleSize; }
    const Vec2& getVisibleOrigin() const { return m_visibleOrigin; }

    // Design points to frame pixels and back.
    Vec2 designToFrame(const Vec2& p) const;
    Vec2 frameToDesign(const Vec2& p) const;

private:
    Size m_frame;
    Size m_design;
    Policy_e m_policy = Policy_e::NO_BORDER;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_viewport;
    Size m_visibleSize;
    Vec2 m_visibleOrigin;
};

} // namespace engine
