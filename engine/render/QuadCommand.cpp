/*
 * Turns a list of quads into a TrianglesCommand by viewing their corners as a flat vertex array
 * and pairing it with a shared index table. Quad count and index width are tied together by
 * MAX_QUADS.
 */
#include "engine/render/QuadCommand.h"

#include "engine/render/Texture2D.h"

#include <vector>

namespace engine {

const std::uint16_t* QuadCommand::quadIndices(std::size_t) {
    // Built once for the largest count, so a pointer handed out never moves.
    static const std::vector<std::uint16_t> s_indices = [] {
        std::vector<std::uint16_t> indices(MAX_QUADS * 6);
        for (std::size_t q = 0; q < MAX_QUADS; ++q) {
            // The last quad, 16383, starts at vertex 65532 and ends at 65535, the largest value 16
            // bits hold.
            std::uint16_t v = static_cast<std::uint16_t>(q * 4);
            std::uint16_t* i = &indices[q * 6];
            // The triangles share the edge between corners 1 and 2; quad 1 gives 4,5,6 and 7,6,5.
            i[0] = v;
            i[1] = static_cast<std::uint16_t>(v + 1);
            i[2] = static_cast<std::uint16_t>(v + 2);
            i[3] = static_cast<std::uint16_t>(v + 3);
            i[4] = static_cast<std::uint16_t>(v + 2);
            i[5] = static_cast<std::uint16_t>(v + 1);
        }
        return indices;
    }();
    return s_indices.data();
}

void QuadCommand::init(float globalZOrder, GLuint textureName, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView,
                       std::uint32_t flags) {
    // Quads beyond the limit are dropped, since the index table ends there.
    if (quadCount > MAX_QUADS) quadCount = MAX_QUADS;
    Triangles triangles;
    // Relies on a quad being exactly four consecutive vertices without padding, in the corner
    // order the indices expect.
    triangles.verts = reinterpret_cast<const V3F_C4B_T2F*>(quads);
    triangles.vertCount = static_cast<int>(quadCount * 4);
    triangles.indices = quadIndices(quadCount);
    triangles.indexCount = static_cast<int>(quadCount * 6);
    TrianglesCommand::init(globalZOrder, textureName, programState, blend, triangles, modelView, flags);
}

void QuadCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView,
                       std::uint32_t flags) {
    // A null texture is passed on as name 0.
    init(globalZOrder, texture ? texture->getName() : 0, programState, blend, quads, quadCount, modelView, flags);
}

} // namespace engine
