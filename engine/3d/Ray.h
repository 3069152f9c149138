#pragma once

#include "engine/base/Vec3.h"

namespace engine {

class AABB;
class OBB;

// A half line from an origin along a unit direction.
class Ray {
public:
    Ray() = default;
    // The direction is normalised.
    Ray(const Vec3& origin, const Vec3& direction);

    const Vec3& getOrigin() const { return m_origin; }
    const Vec3& getDirection() const { return m_direction; }

    // Whether the ray meets the box (an origin inside counts); distance gets the entry distance (0 inside).
    bool intersects(const OBB& box, float* distance = nullptr) const;
    bool intersects(const AABB& box, float* distance = nullptr) const;

private:
    Vec3 m_origin;
    Vec3 m_direction{0, 0, -1};
};

} // namespace engine
