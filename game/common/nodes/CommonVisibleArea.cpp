/*
 * Computes the usable screen rectangle from the director on each call, trimming fixed margins on
 * one narrow range of screen sizes. Origin and size come from the same calculation, so read both
 * under the same inset setting.
 */
#include "game/common/nodes/CommonVisibleArea.h"

#include "engine/platform/Director.h"
#include "game/common/nodes/ScreenScale.h"

#include <algorithm>

namespace {

constexpr float s_notchSide = 90.113304f;
constexpr float s_notchSides = 180.22661f;
constexpr float s_notchTop = 70.99836f;
constexpr float s_notchBottom = 43.008003f;

struct VisibleArea {
    engine::Vec2 origin;
    engine::Size size;
};

VisibleArea visibleArea() {
    auto* director = engine::Director::getInstance();
    VisibleArea area{director->getVisibleOrigin(), director->getVisibleSize()};
    const float longer = std::max(area.size.width, area.size.height);
    // Both bounds are exclusive: a longer side of 1660 or 1665 gets no inset.
    if (!screenScale().m_notchInsetEnabled || longer <= 1660.0f || longer >= 1665.0f) return area;
    if (area.size.height >= area.size.width) {
        // At height 1664 the origin rises by about 71 and 1502.9 remain, leaving about 90.1 free
        // at the far end.
        area.origin.y += s_notchTop;
        area.size.height -= s_notchSide;
        area.size.height -= s_notchTop;
    } else {
        // Width 1664 becomes about 1483.8, trimmed equally on both sides.
        area.origin.x += s_notchSide;
        area.origin.y += s_notchBottom;
        area.size.width -= s_notchSides;
        area.size.height -= s_notchBottom;
    }
    return area;
}

} // namespace

engine::Vec2 Common::getVisibleOrigin() { return visibleArea().origin; }

engine::Size Common::getVisibleSize() { return visibleArea().size; }

void Common::setNotchInsetEnabled(bool enabled) { screenScale().m_notchInsetEnabled = enabled; }

bool Common::isNotchInsetEnabled() { return screenScale().m_notchInsetEnabled; }
