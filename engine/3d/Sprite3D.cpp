/*
 * Reads a model into a list of meshes and queues their drawing as one custom command. draw only
 * works out matrices and stores them in a closure; drawMeshes makes the GL calls when that closure
 * runs, so it sees the texture, colour, mesh visibility and poses of that moment. The extra
 * transform (depth, turns, depth scale) enters the bounding box, the world matrix and the drawing
 * alike, which keeps the three in step.
 */
#include "engine/3d/Sprite3D.h"

#include "engine/3d/Camera.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/ObjReader.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <numbers>

namespace engine {

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    auto* sprite = new Sprite3D();
    if (sprite->initWithFile(modelFile)) {
        sprite->autorelease();
        return sprite;
    }
    // Not autoreleased yet, so a failed sprite is deleted directly.
    delete sprite;
    return nullptr;
}

Sprite3D::~Sprite3D() {
    if (m_texture) m_texture->release();
}

bool Sprite3D::initWithFile(const std::string& modelFile) {
    if (!Node::init()) return false;
    ModelData model;
    if (!ObjReader::readFile(modelFile, model)) return false;
    m_meshes.clear();
    for (const ModelData::Mesh& data : model.meshes) m_meshes.pushBack(Mesh::create(data));
    setAnchorPoint(Vec2::ZERO);
    // The box is measured after the meshes are in place, and only here: a later change of pose or
    // visibility moves getAABB but not the content size. Vertices from x = -1 to x = 3 give a
    // width of 4.
    const Vec3 size = getAABB().getSize();
    setContentSize(Size(size.x, size.y));
    return true;
}

void Sprite3D::setTexture(const std::string& file) {
    // An empty name clears the texture silently; a name that yields no texture is logged and
    // clears it too.
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture && !file.empty()) Log::error("Sprite3D", "%s: no texture", file.c_str());
    setTexture(texture);
}

void Sprite3D::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (Mesh* mesh : m_meshes)
        if (mesh->getName() == name) return mesh;
    return nullptr;
}

AABB Sprite3D::getAABB() const {
    AABB box;
    for (Mesh* mesh : m_meshes)
        if (mesh->isVisible()) box.merge(mesh->calculateAABB());
    return box;
}

Rect Sprite3D::getBoundingBox() const {
    // The right-hand matrix acts first: the mesh box is turned and scaled in depth, then placed by
    // the 2-D transform.
    const AABB box = getAABB().transformed(Mat4::fromAffine(getNodeToParentAffineTransform()) * getExtraTransform3D());
    // With no visible geometry there are no corners to measure, so the result is a zero-sized
    // rectangle at the node's position.
    if (box.isEmpty()) return Rect(getPosition(), Size());
    return Rect(box.getMin().x, box.getMin().y, box.getMax().x - box.getMin().x, box.getMax().y - box.getMin().y);
}

void Sprite3D::setPositionZ(float z) { m_positionZ = z; }
void Sprite3D::setRotation3D(const Vec3& degrees) { m_rotation3D = degrees; }
void Sprite3D::setScaleZ(float scale) { m_scaleZ = scale; }

Mat4 Sprite3D::getExtraTransform3D() const {
    const float k = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(m_rotation3D.x * k), sx = std::sin(m_rotation3D.x * k);
    const float cy = std::cos(m_rotation3D.y * k), sy = std::sin(m_rotation3D.y * k);
    Mat4 rx, ry;
    // Column-major rotations. Only the entries that differ from the identity are written, so this
    // relies on a new Mat4 being the identity. At 90 degrees about x, cx = 0 and sx = 1, and the y
    // axis turns into the z axis.
    rx.m[5] = cx, rx.m[6] = sx, rx.m[9] = -sx, rx.m[10] = cx;
    ry.m[0] = cy, ry.m[2] = -sy, ry.m[8] = sy, ry.m[10] = cy;
    // Read from right to left: depth scale, turn about x, turn about y, shift in depth. With scale
    // 2, a y turn of 90 and depth 5, the point (0, 0, 1) goes to (0, 0, 2), then (2, 0, 0), then
    // (2, 0, 5).
    return Mat4::translation(0, 0, m_positionZ) * ry * rx * Mat4::scaling(1, 1, m_scaleZ);
}

Mat4 Sprite3D::getNodeToWorldTransform3D() const {
    return Mat4::fromAffine(getNodeToWorldAffineTransform()) * getExtraTransform3D();
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || m_meshes.empty()) return;
    Camera* camera = getViewCamera();
    if (camera) {
        // Both matrices are captured by value, so the closure does not need the camera. The world
        // matrix comes from the node chain, not from the transform argument, because the view is
        // already part of viewProjection.
        const Mat4 viewProjection = camera->getViewProjectionMatrix();
        const Mat4 world = getNodeToWorldTransform3D();
        m_command.init(m_globalZOrder, [this, viewProjection, world] { drawMeshes(viewProjection, world); });
    } else {
        const Mat4 modelView = transform * getExtraTransform3D();
        m_command.init(m_globalZOrder,
                       [this, renderer, modelView] { drawMeshes(renderer->getCommandProjection(), modelView); });
    }
    renderer->addCommand(&m_command);
}

void Sprite3D::drawMeshes(const Mat4& projection, const Mat4& modelView) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(m_texture ? GLProgram::SHADER_POSITION_TEXTURE_COLOR
                                                                               : GLProgram::SHADER_POSITION_COLOR);
    if (!program) return;
    program->use();
    // Full red at opacity 128 gives alpha of about 0.502 and the colour (0.502, 0, 0, 0.502).
    const float alpha = getDisplayedOpacity() / 255.0f;
    const Color3B& c = getDisplayedColor();
    // Premultiplied colours, as the pictures are.
    glVertexAttrib4f(GLProgram::ATTRIB_COLOR, c.r / 255.0f * alpha, c.g / 255.0f * alpha, c.b / 255.0f * alpha, alpha);
    // With its array off, GL gives every vertex the constant colour set above.
    glDisableVertexAttribArray(GLProgram::ATTRIB_COLOR);
    GLStateCache::blendFunc(BlendFunc::ALPHA_PREMULTIPLIED.src, BlendFunc::ALPHA_PREMULTIPLIED.dst);
    if (m_texture) GLStateCache::bindTexture2D(0, m_texture->getName());
    // No buffer may be bound here: the attribute pointers below are addresses in the meshes' own
    // memory, and a bound array buffer would make GL read them as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION);
    if (m_texture) glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
    else glDisableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
    const GLsizei stride = sizeof(ModelData::Vertex);
    for (Mesh* mesh : m_meshes) {
        // A mesh without vertices has no first vertex to take the attribute addresses from.
        if (!mesh->isVisible() || mesh->getVertices().empty()) continue;
        // Set again for each mesh, since the pose differs; the pose acts before the sprite's own
        // placement.
        program->setUniformsForBuiltins(projection, modelView * mesh->getPoseTransform());
        const ModelData::Vertex* vertices = mesh->getVertices().data();
        glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, &vertices->position);
        if (m_texture)
            glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, &vertices->texCoord);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh->getVertices().size()));
    }
    // Depth test off and both arrays on, whether or not there was a texture, so the state left
    // behind does not depend on the branch taken above.
    glDisable(GL_DEPTH_TEST);
    glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
}

} // namespace engine
