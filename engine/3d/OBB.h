#pragma once

#include "engine/3d/AABB.h"
#include "engine/base/Mat4.h"
#include "engine/base/Vec3.h"

namespace engine {

// An oriented box: a centre, three unit axes and the half extents along them.
class OBB {
public:
    OBB() = default;
    explicit OBB(const AABB& box);

    // Moves, turns and scales the box (scale goes into the extents).
    void transform(const Mat4& transform);

    const Vec3& getCenter() const { return m_center; }
    const Vec3& getAxis(int i) const { return m_axes[i]; }
    const Vec3& getExtents() const { return m_extents; }
    float getExtent(int i) const { return i == 0 ? m_extents.x : i == 1 ? m_extents.y : m_extents.z; }
    bool isEmpty() const { return m_empty; }

private:
    Vec3 m_center;
    Vec3 m_axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 m_extents;
    bool m_empty = true;
};

} // namespace engine
