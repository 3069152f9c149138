/*
 * Copies a model part's triangles and places them by a pose. The pose stays separate from the
 * vertices, so an animation can replace it at each step without touching them; the matrix and the
 * box are worked out anew on each call.
 */
#include "engine/3d/Mesh.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

Mat4 rotationAbout(int axis, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    Mat4 m;
    // The two axes that turn, in cyclic order, so a positive angle turns a towards b: about z
    // (axis 2), 90 degrees takes x to y.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m.m[a * 4 + a] = c;
    m.m[a * 4 + b] = s;
    m.m[b * 4 + a] = -s;
    m.m[b * 4 + b] = c;
    return m;
}

} // namespace

Mesh* Mesh::create(const ModelData::Mesh& data) {
    auto* mesh = new Mesh();
    mesh->m_name = data.name;
    mesh->m_vertices = data.vertices;
    mesh->autorelease();
    return mesh;
}

Mat4 Mesh::getPoseTransform() const {
    const ModelData::Pose& p = m_pose;
    // The rightmost factor acts first: scale, then x, y and z turns, then the move.
    return Mat4::translation(p.translation.x, p.translation.y, p.translation.z) * rotationAbout(2, p.rotation.z) *
           rotationAbout(1, p.rotation.y) * rotationAbout(0, p.rotation.x) *
           Mat4::scaling(p.scale.x, p.scale.y, p.scale.z);
}

AABB Mesh::calculateAABB() const {
    const Mat4 pose = getPoseTransform();
    AABB box;
    for (const ModelData::Vertex& v : m_vertices) box.mergePoint(pose.transformPoint(v.position));
    return box;
}

} // namespace engine
