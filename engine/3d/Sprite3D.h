#pragma once

#include "engine/3d/AABB.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec3.h"
#include "engine/render/CustomCommand.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Camera;
class Mesh;
class Texture2D;

// A node that draws a 3-D model read by ObjReader, with the depth test on. It is placed like any
// node (its origin at the position, the anchor at (0, 0)) and adds a depth, a turn about the x and y
// axes and a depth scale. Without a camera it is drawn with the window's 2-D projection; with one,
// through that camera. Its content size is the size of its box. Render thread only.
class Sprite3D : public Node {
public:
    // Null (with a log line) when the model cannot be read.
    static Sprite3D* create(const std::string& modelFile);
    virtual bool initWithFile(const std::string& modelFile);

    // One texture for every mesh; null or a missing file draws the meshes in the node's colour.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    const RefVector<Mesh*>& getMeshes() const { return m_meshes; }
    Mesh* getMeshByName(const std::string& name) const;
    // The box of the visible meshes as posed, in model space.
    AABB getAABB() const;

    void setPositionZ(float z);
    float getPositionZ() const { return m_positionZ; }
    // Degrees about x and y; the node's rotation is the turn about z.
    void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return m_rotation3D; }
    void setScaleZ(float scale);
    float getScaleZ() const { return m_scaleZ; }
    // Depth, turn and depth scale after the node's own 2-D placement.
    Mat4 getExtraTransform3D() const;
    Mat4 getNodeToWorldTransform3D() const;

    // The box of the visible meshes as posed and placed, in the parent's space (x and y).
    Rect getBoundingBox() const override;

    // The camera it is drawn through; null: the 2-D projection.
    virtual Camera* getViewCamera() const { return nullptr; }

    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    ~Sprite3D() override;

protected:
    Sprite3D() = default;
    void drawMeshes(const Mat4& projection, const Mat4& modelView);

    RefVector<Mesh*> m_meshes;
    Texture2D* m_texture = nullptr;
    float m_positionZ = 0;
    Vec3 m_rotation3D;
    float m_scaleZ = 1;
    CustomCommand m_command;
};

} // namespace engine
