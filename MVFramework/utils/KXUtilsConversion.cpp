/*
 * Converts between design and runtime units with the director's current scale and viewport origin,
 * read afresh on each call. Positions go through toRuntime, while sizes are scaled only, since an
 * origin shifts a place but not a length.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/platform/Director.h"

namespace {

const engine::DesignResolution& resolution() { return engine::Director::getInstance()->getDesignResolution(); }

int toRuntime(int value, float scale, float origin, KXAlignment alignment) {
    float v = static_cast<float>(value);
    // With scale 1.5, origin 20 and value 101 the near edge gives 151, the far edge 191 and the
    // default 171, as the casts cut the fraction.
    switch (alignment) {
    case KX_ALIGNMENT_NEAR_EDGE: return static_cast<int>(scale * v);
    case KX_ALIGNMENT_FAR_EDGE: return static_cast<int>(scale * v + 2.0f * origin);
    default: return static_cast<int>(scale * v + origin);
    }
}

} // namespace

int KXUtils::design2RuntimeX(int x, KXAlignment alignment) {
    return toRuntime(x, resolution().getScaleX(), resolution().getViewportRect().origin.x, alignment);
}

int KXUtils::design2RuntimeY(int y, KXAlignment alignment) {
    return toRuntime(y, resolution().getScaleY(), resolution().getViewportRect().origin.y, alignment);
}

int KXUtils::design2RuntimeW(int w) { return static_cast<int>(resolution().getScaleX() * static_cast<float>(w)); }

int KXUtils::design2RuntimeH(int h) { return static_cast<int>(resolution().getScaleY() * static_cast<float>(h)); }

float KXUtils::runtime2DesignW(int w) { return static_cast<float>(w) / resolution().getScaleX(); }

float KXUtils::runtime2DesignH(int h) { return static_cast<float>(h) / resolution().getScaleY(); }
