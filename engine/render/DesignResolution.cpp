/*
 * Derives the scale, viewport and visible area once, in the constructor, and then only reads them.
 * Both conversions use the viewport origin and the scales, and each undoes the other. The y axis
 * keeps its direction, so frame points here count y the same way as design points.
 */
#include "engine/render/DesignResolution.h"

#include <algorithm>

namespace engine {

DesignResolution::DesignResolution(const Size& frame, const Size& design, Policy_e policy)
    : m_frame(frame), m_design(design), m_policy(policy) {
    // Without usable sizes the design becomes the frame itself at scale 1, so getDesignSize
    // returns the frame's size, not the one passed in.
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        m_design = frame;
        m_viewport = Rect(0, 0, frame.width, frame.height);
        m_visibleSize = frame;
        return;
    }
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    switch (policy) {
    case Policy_e::NO_BORDER: m_scaleX = m_scaleY = std::max(sx, sy); break;
    case Policy_e::SHOW_ALL: m_scaleX = m_scaleY = std::min(sx, sy); break;
    case Policy_e::EXACT_FIT:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    }
    float w = design.width * m_scaleX;
    float h = design.height * m_scaleY;
    // With SHOW_ALL, a 2000x1000 frame and a 1000x1000 design give scale 1 and a viewport starting
    // at (500, 0), which leaves a 500 pixel bar on each side.
    m_viewport = Rect((frame.width - w) / 2.0f, (frame.height - h) / 2.0f, w, h);
    if (policy == Policy_e::NO_BORDER) {
        m_visibleSize = Size(frame.width / m_scaleX, frame.height / m_scaleY);
        m_visibleOrigin = Vec2((design.width - m_visibleSize.width) / 2.0f, (design.height - m_visibleSize.height) / 2.0f);
    } else {
        // Nothing is cropped under the other policies, so the visible origin stays at its default.
        m_visibleSize = design;
    }
}

Vec2 DesignResolution::designToFrame(const Vec2& p) const {
    return {m_viewport.origin.x + p.x * m_scaleX, m_viewport.origin.y + p.y * m_scaleY};
}

Vec2 DesignResolution::frameToDesign(const Vec2& p) const {
    return {(p.x - m_viewport.origin.x) / m_scaleX, (p.y - m_viewport.origin.y) / m_scaleY};
}

} // namespace engine
