#pragma once

#include "engine/base/Vec2.h"
#include "engine/skeleton/data/BoneData.h"

#include <vector>

namespace engine::skeleton {

class Skeleton;

// A bone of a posed skeleton: its local pose (set by animations) and its world transform, computed
// by updateWorldTransform from the parent's. World transform: x' = a*x + b*y + worldX,
// y' = c*x + d*y + worldY, in the skeleton's space.
class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    const BoneData& getData() const { return *m_data; }
    Skeleton& getSkeleton() const { return *m_skeleton; }
    Bone* getParent() const { return m_parent; }
    const std::vector<Bone*>& getChildren() const { return m_children; }
    void addChild(Bone* child) { m_children.push_back(child); }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

    void setToSetupPose();
    // From the local pose and the parent's world transform (the parent must be up to date).
    void updateWorldTransform();

    float getA() const { return m_a; }
    float getB() const { return m_b; }
    float getC() const { return m_c; }
    float getD() const { return m_d; }
    float getWorldX() const { return m_worldX; }
    float getWorldY() const { return m_worldY; }
    // Degrees of the bone's x and y axes in the skeleton's space.
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    // Lengths of the bone's x and y axes in the skeleton's space.
    float getWorldScaleX() const;
    float getWorldScaleY() const;

    Vec2 localToWorld(const Vec2& local) const;
    // The inverse; a degenerate transform (zero scale) gives the bone origin's offset unscaled.
    Vec2 worldToLocal(const Vec2& world) const;
    float localToWorldRotation(float localDegrees) const;
    float worldToLocalRotation(float worldDegrees) const;

private:
    const BoneData* m_data;
    Skeleton* m_skeleton;
    Bone* m_parent;
    std::vector<Bone*> m_children;
    float m_a = 1, m_b = 0, m_c = 0, m_d = 1, m_worldX = 0, m_worldY = 0;
};

} // namespace engine::skeleton
