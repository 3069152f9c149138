/*
 * Finds where a ray enters a box by cutting it against three pairs of parallel faces and keeping
 * the stretch inside all of them. Axis-aligned boxes are turned into oriented ones first, so one
 * test serves both.
 */
#include "engine/3d/Ray.h"

#include "engine/3d/AABB.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Vec3Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Unit length makes the distances from intersects true lengths.
Ray::Ray(const Vec3& origin, const Vec3& direction) : m_origin(origin), m_direction(v3::normalized(direction)) {}

bool Ray::intersects(const OBB& box, float* distance) const {
    if (box.isEmpty()) return false;
    // Slabs along the box's own axes.
    float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
    const Vec3 toCenter = v3::sub(box.getCenter(), m_origin);
    for (int i = 0; i < 3; ++i) {
        const Vec3& axis = box.getAxis(i);
        const float e = v3::dot(axis, toCenter);
        const float f = v3::dot(axis, m_direction);
        const float extent = box.getExtent(i);
        if (std::fabs(f) < 1e-7f) {
            // Parallel to the slab: inside it or never.
            if (std::fabs(e) > extent) return false;
            continue;
        }
        // Where the ray crosses the two faces: e = 5, extent 1 and f = 1 give 4 and 6. A negative
        // f swaps their order.
        float t1 = (e - extent) / f, t2 = (e + extent) / f;
        if (t1 > t2) std::swap(t1, t2);
        // tMin starts at 0, so a box behind the origin fails and an origin inside the box gives
        // distance 0.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (distance) *distance = tMin;
    return true;
}

bool Ray::intersects(const AABB& box, float* distance) const { return intersects(OBB(box), distance); }

} // namespace engine
