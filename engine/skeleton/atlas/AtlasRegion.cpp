/*
 * Divides the region's pixel rectangle by the page size to get texture coordinates. The getters
 * give the packed rectangle's edges, and mapUV places a point of the unstripped picture in it,
 * undoing the quarter turn of rotated regions.
 */
#include "engine/skeleton/atlas/AtlasRegion.h"

#include "engine/skeleton/atlas/AtlasPage.h"

namespace engine::skeleton {

namespace {
// A size of 0, as for a missing page, gives 0 instead of a division by zero.
float ratio(float value, int size) { return size > 0 ? value / static_cast<float>(size) : 0.0f; }
} // namespace

float AtlasRegion::getU() const { return ratio(static_cast<float>(x), page ? page->getWidth() : 0); }
float AtlasRegion::getV() const { return ratio(static_cast<float>(y), page ? page->getHeight() : 0); }

float AtlasRegion::getU2() const {
    return ratio(static_cast<float>(x + (rotate ? height : width)), page ? page->getWidth() : 0);
}

float AtlasRegion::getV2() const {
    return ratio(static_cast<float>(y + (rotate ? width : height)), page ? page->getHeight() : 0);
}

// Nothing is clamped: a point in the stripped margin lands outside the packed rectangle.
void AtlasRegion::mapUV(float s, float t, float& u, float& v) const {
    // Point in the packed content, pixels, y down from the content's top edge.
    float cx = s * static_cast<float>(originalWidth) - static_cast<float>(offsetX);
    // Subtracts the top margin, which is derived because only the bottom one is stored: with
    // originalHeight 100, offsetY 10 and height 60 it is 30, so t = 0.3 gives cy = 0.
    float cy = t * static_cast<float>(originalHeight) -
               static_cast<float>(originalHeight - offsetY - height);
    int pw = page ? page->getWidth() : 0;
    int ph = page ? page->getHeight() : 0;
    if (rotate) {
        // Turned counter-clockwise: the content's top-right corner sits at the packed top-left.
        u = ratio(static_cast<float>(x) + cy, pw);
        v = ratio(static_cast<float>(y + width) - cx, ph);
    } else {
        u = ratio(static_cast<float>(x) + cx, pw);
        v = ratio(static_cast<float>(y) + cy, ph);
    }
}

} // namespace engine::skeleton
