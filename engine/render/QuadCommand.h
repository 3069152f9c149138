#pragma once

#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

#include <cstddef>

namespace engine {

// Quads drawn as two triangles each.
class QuadCommand : public TrianglesCommand {
public:
    void init(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView, std::uint32_t flags = 0);
    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView, std::uint32_t flags = 0);

    // Indices (0,1,2, 3,2,1), +4 per quad, for at least quadCount quads. Render thread.
    static const std::uint16_t* quadIndices(std::size_t quadCount);
    static constexpr std::size_t MAX_QUADS = 65536 / 4;
};

} // namespace engine
