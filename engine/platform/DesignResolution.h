#pragma once

#include "engine/base/Rect.h"

namespace engine {

// Maps the design resolution onto a frame. With the no-border policy the design fills the frame in both
// directions and the excess is cropped equally on both sides, so the viewport may start at a negative
// origin and the visible area is a centred part of the design.
class DesignResolution {
public:
    enum class Policy_e { NO_BORDER, SHOW_ALL, EXACT_FIT };

    void set(const Size& frameSize, const Size& designSize, Policy_e policy);

    const Size& getFrameSize() const { return m_frameSize; }
    const Size& getDesignSize() const { return m_designSize; }
    Policy_e getPolicy() const { return m_policy; }
    // Frame pixels per design unit.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the whole design lands in the frame, in pixels.
    const Rect& getViewportRect() const { return m_viewport; }
    // The part of the design that is seen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame pixels (origin top-left, y down) to design units (origin bottom-left), and back.
    Vec2 frameToDesign(const Vec2& pixel) const;
    Vec2 designToFrame(const Vec2& point) const;

private:
    Size m_frameSize{1663, 768};
    Size m_designSize{1663, 768};
    Policy_e m_policy = Policy_e::NO_BORDER;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_viewport{0, 0, 1663, 768};
};

} // namespace engine
