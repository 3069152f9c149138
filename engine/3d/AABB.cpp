/*
 * Keeps the smallest axis-aligned box around what has been merged into it. Growth goes through
 * mergePoint, which merge and transformed feed with corner points. A flag, not special bounds,
 * marks the empty state, so the first point replaces the bounds instead of stretching them.
 */
#include "engine/3d/AABB.h"

#include <algorithm>

namespace engine {

// Callers pass min no greater than max on each axis; the corners are stored as given and the box
// counts as filled.
AABB::AABB(const Vec3& min, const Vec3& max) : m_min(min), m_max(max), m_empty(false) {}

void AABB::reset() {
    m_min = m_max = Vec3();
    m_empty = true;
}

void AABB::mergePoint(const Vec3& p) {
    if (m_empty) {
        m_min = m_max = p;
        m_empty = false;
        return;
    }
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
}

void AABB::merge(const AABB& box) {
    if (box.m_empty) return;
    mergePoint(box.m_min);
    mergePoint(box.m_max);
}

AABB AABB::transformed(const Mat4& transform) const {
    AABB out;
    if (m_empty) return out;
    // A turn can make any corner the outermost, so all eight are moved: a 2 by 2 square turned 45
    // degrees about z needs a box about 2.83 wide.
    Vec3 corners[8];
    getCorners(corners);
    for (const Vec3& c : corners) out.mergePoint(transform.transformPoint(c));
    return out;
}

Vec3 AABB::getCenter() const {
    return {(m_min.x + m_max.x) * 0.5f, (m_min.y + m_max.y) * 0.5f, (m_min.z + m_max.z) * 0.5f};
}

Vec3 AABB::getSize() const { return {m_max.x - m_min.x, m_max.y - m_min.y, m_max.z - m_min.z}; }

void AABB::getCorners(Vec3 corners[8]) const {
    corners[0] = {m_min.x, m_max.y, m_max.z};
    corners[1] = {m_min.x, m_min.y, m_max.z};
    corners[2] = {m_max.x, m_min.y, m_max.z};
    corners[3] = {m_max.x, m_max.y, m_max.z};
    corners[4] = {m_max.x, m_max.y, m_min.z};
    corners[5] = {m_max.x, m_min.y, m_min.z};
    corners[6] = {m_min.x, m_min.y, m_min.z};
    corners[7] = {m_min.x, m_max.y, m_min.z};
}

bool AABB::containsPoint(const Vec3& p) const {
    return !m_empty && p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y && p.z >= m_min.z &&
           p.z <= m_max.z;
}

} // namespace engine
