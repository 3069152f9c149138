/*
 * Fits a fixed design area into a frame of pixels and converts points between the two. set()
 * stores the inputs and derives a scale for each axis and the viewport, while the visible area is
 * worked out from them on demand. The conversions use whatever the last set() left.
 */
#include "engine/platform/DesignResolution.h"

#include <algorithm>

namespace engine {

void DesignResolution::set(const Size& frameSize, const Size& designSize, Policy_e policy) {
    m_frameSize = frameSize;
    m_designSize = designSize;
    m_policy = policy;
    // Without usable sizes the scale is 1, so the divisions by it in the other methods stay
    // defined.
    if (designSize.width <= 0 || designSize.height <= 0 || frameSize.width <= 0 || frameSize.height <= 0) {
        m_scaleX = m_scaleY = 1.0f;
        m_viewport = Rect(Vec2::ZERO, frameSize);
        return;
    }
    float sx = frameSize.width / designSize.width;
    float sy = frameSize.height / designSize.height;
    switch (policy) {
    // A 2000x1000 frame and a 1000x1000 design give ratios 2 and 1. The scale is then 2, the
    // viewport starts at (0, -500), and the visible part is 1000x500 from (0, 250).
    case Policy_e::NO_BORDER: m_scaleX = m_scaleY = std::max(sx, sy); break;
    case Policy_e::SHOW_ALL: m_scaleX = m_scaleY = std::min(sx, sy); break;
    case Policy_e::EXACT_FIT:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    }
    float w = designSize.width * m_scaleX;
    float h = designSize.height * m_scaleY;
    m_viewport = Rect((frameSize.width - w) / 2.0f, (frameSize.height - h) / 2.0f, w, h);
}

Size DesignResolution::getVisibleSize() const {
    if (m_policy != Policy_e::NO_BORDER) return m_designSize;
    return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
}

Vec2 DesignResolution::getVisibleOrigin() const {
    if (m_policy != Policy_e::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return {(m_designSize.width - visible.width) / 2.0f, (m_designSize.height - visible.height) / 2.0f};
}

Vec2 DesignResolution::frameToDesign(const Vec2& pixel) const {
    // In that example the top pixel row, y = 0, becomes (1000 - 0 + 500) / 2 = 750, the top of the
    // visible part.
    return {(pixel.x - m_viewport.origin.x) / m_scaleX,
            (m_frameSize.height - pixel.y - m_viewport.origin.y) / m_scaleY};
}

Vec2 DesignResolution::designToFrame(const Vec2& point) const {
    return {point.x * m_scaleX + m_viewport.origin.x, m_frameSize.height - (point.y * m_scaleY + m_viewport.origin.y)};
}

} // namespace engine
