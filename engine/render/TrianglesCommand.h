#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/V3F_C4B_T2F.h"

#include <cstdint>

namespace engine {

class GLProgramState;
class Texture2D;

// Triangles in a node's space with the node's model-view matrix. Consecutive commands with the same
// texture, program, blend function and uniform values are drawn in one call.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const std::uint16_t* indices = nullptr;
        int vertCount = 0;
        int indexCount = 0;
    };
    // The vertices are already in world space: the model-view matrix is not applied.
    static constexpr std::uint32_t FLAG_VERTICES_IN_WORLD = 1u;

    TrianglesCommand() : RenderCommand(Type_e::TRIANGLES) {}

    // textureName 0 draws without a texture (position-colour programs).
    void init(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
              const Triangles& triangles, const Mat4& modelView, std::uint32_t flags = 0);
    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
              const Triangles& triangles, const Mat4& modelView, std::uint32_t flags = 0);

    GLuint getTextureName() const { return m_textureName; }
    GLProgramState* getProgramState() const { return m_programState; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    const Triangles& getTriangles() const { return m_triangles; }
    const Mat4& getModelView() const { return m_modelView; }
    std::uint32_t getFlags() const { return m_flags; }

protected:
    GLuint m_textureName = 0;
    GLProgramState* m_programState = nullptr;
    BlendFunc m_blend;
    Triangles m_triangles;
    Mat4 m_modelView;
    std::uint32_t m_flags = 0;
};

} // namespace engine
