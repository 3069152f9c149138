/*
 * Places an atlas picture as a quad on a bone. updateOffset turns size, scale, rotation and
 * stripped margins into four corners in bone space, which computeWorldVertices then only has to
 * transform by the bone. computeUVs gives the matching texture coordinates in the same corner
 * order, so positions and coordinates can be paired by index.
 */
#include "engine/skeleton/attachments/RegionAttachment.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonMath.h"
#include "engine/skeleton/atlas/Atlas.h"

namespace engine::skeleton {

// The name is copied twice, not moved, because it also serves as the path until setPath is called.
RegionAttachment::RegionAttachment(std::string name) : Attachment(Type_e::REGION, name), m_path(name) {}

RegionAttachment::~RegionAttachment() { safeRelease(m_owner); }

void RegionAttachment::setRegion(AtlasRegion* region, Atlas* owner) {
    m_region = region;
    assignRetained(m_owner, owner);
}

void RegionAttachment::updateOffset() {
    float origW = 0, origH = 0, offX = 0, offY = 0, w = 0, h = 0;
    if (m_region) {
        origW = static_cast<float>(m_region->originalWidth);
        origH = static_cast<float>(m_region->originalHeight);
        offX = static_cast<float>(m_region->offsetX);
        offY = static_cast<float>(m_region->offsetY);
        w = static_cast<float>(m_region->width);
        h = static_cast<float>(m_region->height);
    }
    // Without a region (or an empty one) the quad covers the whole attachment rectangle.
    if (origW == 0 || origH == 0) {
        origW = w = m_width;
        origH = h = m_height;
        offX = offY = 0;
    }
    // Attachment units per picture pixel, scale included. With m_width 100, origW 50 and scale 1,
    // sx is 2; a left margin of 5 and a packed width of 40 then give x0 = -50 + 10 = -40 and x1 =
    // -40 + 80 = 40. The zero checks cover an attachment that has no size itself.
    float sx = origW != 0 ? m_width / origW * m_scaleX : 0.0f;
    float sy = origH != 0 ? m_height / origH * m_scaleY : 0.0f;
    float x0 = -m_width * 0.5f * m_scaleX + offX * sx;
    float y0 = -m_height * 0.5f * m_scaleY + offY * sy;
    float x1 = x0 + w * sx;
    float y1 = y0 + h * sy;
    float c = cosDeg(m_rotation), s = sinDeg(m_rotation);
    // Rotates about the attachment's own centre first and then moves by m_x, m_y, so the position
    // is not affected by the rotation.
    auto put = [&](int corner, float lx, float ly) {
        m_offset[corner * 2] = lx * c - ly * s + m_x;
        m_offset[corner * 2 + 1] = lx * s + ly * c + m_y;
    };
    put(kBottomLeft, x0, y0);
    put(kTopLeft, x0, y1);
    put(kTopRight, x1, y1);
    put(kBottomRight, x1, y0);
}

// Needs an up-to-date updateOffset. Writes two floats per corner and leaves the rest of each
// stride untouched, so `stride` must be at least 2.
void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, int offset, int stride) const {
    float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
    float wx = bone.getWorldX(), wy = bone.getWorldY();
    for (int i = 0; i < 4; ++i) {
        float ox = m_offset[i * 2], oy = m_offset[i * 2 + 1];
        out[offset] = ox * a + oy * b + wx;
        out[offset + 1] = ox * c + oy * d + wy;
        offset += stride;
    }
}

void RegionAttachment::computeUVs(float* out) const {
    if (!m_region) {
        // The whole picture with v growing downwards, so bottom-left is (0, 1).
        static const float kFull[8] = {0, 1, 0, 0, 1, 0, 1, 1};
        for (int i = 0; i < 8; ++i) out[i] = kFull[i];
        return;
    }
    float u = m_region->getU(), v = m_region->getV(), u2 = m_region->getU2(), v2 = m_region->getV2();
    if (m_region->rotate) {
        // The picture's top-left corner is at the packed bottom-left, its top-right at the packed top-left.
        const float uv[8] = {u2, v2, u, v2, u, v, u2, v};
        for (int i = 0; i < 8; ++i) out[i] = uv[i];
    } else {
        const float uv[8] = {u, v2, u, v, u2, v, u2, v2};
        for (int i = 0; i < 8; ++i) out[i] = uv[i];
    }
}

} // namespace engine::skeleton
