/*
 * Makes an oriented box from an axis-aligned one and carries it through transforms. Each axis is
 * kept at unit length, with its stretch moved into the extent: a half extent of 2 scaled by 3
 * becomes 6.
 */
#include "engine/3d/OBB.h"

#include "engine/3d/Vec3Math.h"

namespace engine {

OBB::OBB(const AABB& box) : m_center(box.getCenter()), m_extents(v3::mul(box.getSize(), 0.5f)), m_empty(box.isEmpty()) {}

void OBB::transform(const Mat4& transform) {
    m_center = transform.transformPoint(m_center);
    float extents[3] = {m_extents.x, m_extents.y, m_extents.z};
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = v3::transformVector(transform.m, m_axes[i]);
        const float scale = v3::length(axis);
        m_axes[i] = v3::normalized(axis);
        extents[i] *= scale;
    }
    m_extents = {extents[0], extents[1], extents[2]};
}

} // namespace engine
