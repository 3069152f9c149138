#pragma once

#include "engine/3d/AABB.h"
#include "engine/3d/ModelData.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

// One named part of a 3-D model: triangles in model space, a pose (moved by animations) and a
// visibility switch.
class Mesh : public Ref {
public:
    static Mesh* create(const ModelData::Mesh& data);

    const std::string& getName() const { return m_name; }
    const std::vector<ModelData::Vertex>& getVertices() const { return m_vertices; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    const ModelData::Pose& getPose() const { return m_pose; }
    void setPose(const ModelData::Pose& pose) { m_pose = pose; }
    // Translation × rotation about z, y, x × scale.
    Mat4 getPoseTransform() const;
    // The box of the vertices as posed, in model space.
    AABB calculateAABB() const;

protected:
    Mesh() = default;

    std::string m_name;
    std::vector<ModelData::Vertex> m_vertices;
    ModelData::Pose m_pose;
    bool m_visible = true;
};

} // namespace engine
