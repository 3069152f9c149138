#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Vec3.h"

namespace engine {

// An axis-aligned box; empty until a point or box is merged into it.
class AABB {
public:
    AABB() = default;
    AABB(const Vec3& min, const Vec3& max);

    void reset();
    bool isEmpty() const { return m_empty; }
    void merge(const AABB& box);
    void mergePoint(const Vec3& p);
    // The box of this box's corners moved by the transform.
    AABB transformed(const Mat4& transform) const;

    const Vec3& getMin() const { return m_min; }
    const Vec3& getMax() const { return m_max; }
    Vec3 getCenter() const;
    Vec3 getSize() const;
    // 0..3 the front face (z max) left top, left bottom, right bottom, right top; 4..7 the back face
    // right top, right bottom, left bottom, left top; so 0-7, 1-6, 2-5, 3-4 are the side edges.
    void getCorners(Vec3 corners[8]) const;
    bool containsPoint(const Vec3& p) const;

private:
    Vec3 m_min;
    Vec3 m_max;
    bool m_empty = true;
};

} // namespace engine
