/*
 * Fills a reusable draw command with the state of one triangle batch; the Texture2D overload only
 * resolves the texture to its GL name and passes on to the other.
 */
#include "engine/render/TrianglesCommand.h"

#include "engine/render/Texture2D.h"

namespace engine {

void TrianglesCommand::init(float globalZOrder, GLuint textureName, GLProgramState* programState,
                            const BlendFunc& blend, const Triangles& triangles, const Mat4& modelView,
                            std::uint32_t flags) {
    m_globalZOrder = globalZOrder;
    m_textureName = textureName;
    m_programState = programState;
    m_blend = blend;
    // Copies pointers and counts, not the arrays, which must stay in place until the command has
    // been drawn.
    m_triangles = triangles;
    m_modelView = modelView;
    m_flags = flags;
}

void TrianglesCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
                            const BlendFunc& blend, const Triangles& triangles, const Mat4& modelView,
                            std::uint32_t flags) {
    init(globalZOrder, texture ? texture->getName() : 0, programState, blend, triangles, modelView, flags);
}

} // namespace engine
