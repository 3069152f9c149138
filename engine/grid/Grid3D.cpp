/*
 * Draws content through a deformable mesh. What is rendered between beginCapture and endCapture
 * goes into a texture, and drawMesh then queues that texture over the current vertices. Moving a
 * vertex leaves its texture coordinates and the indices alone, so the picture bends with the mesh.
 * init also keeps the flat positions, from which reset restores the shape.
 */
#include "engine/grid/Grid3D.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

#include <cmath>

namespace engine {

namespace {
const char* TAG = "Grid3D";
// Keeps the indices within 16 bits: at the limit there are 129 x 129 = 16641 points, below 65536.
constexpr int MAX_CELLS_PER_SIDE = 128;
} // namespace

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) {
    Grid3D* grid = new Grid3D();
    if (grid->init(gridSize, rect)) {
        grid->autorelease();
        return grid;
    }
    delete grid;
    return nullptr;
}

bool Grid3D::init(const Size& gridSize, const Rect& rect) {
    // The cast drops fractions: 4.9 columns become 4, and 0.9 becomes 0, which is refused below.
    m_columns = static_cast<int>(gridSize.width);
    m_rows = static_cast<int>(gridSize.height);
    // The sizes are tested as !(x >= 1) so that a NaN is refused too; x < 1 would let it through.
    if (m_columns < 1 || m_rows < 1 || m_columns > MAX_CELLS_PER_SIDE || m_rows > MAX_CELLS_PER_SIDE ||
        !(rect.size.width >= 1.0f) || !(rect.size.height >= 1.0f)) {
        Log::error(TAG, "a grid of %gx%g over %gx%g cannot be made", static_cast<double>(gridSize.width),
                   static_cast<double>(gridSize.height), static_cast<double>(rect.size.width),
                   static_cast<double>(rect.size.height));
        return false;
    }
    m_gridSize = Size(static_cast<float>(m_columns), static_cast<float>(m_rows));
    m_rect = rect;
    // Rounded up so that a fractional rectangle is not cut short: a width of 100.5 asks for 101.
    RenderTexture* texture = RenderTexture::create(static_cast<int>(std::ceil(rect.size.width)),
                                                   static_cast<int>(std::ceil(rect.size.height)));
    if (!texture) return false;
    assignRetained(m_texture, texture);

    // Each side has one more point than cells: a 4 x 3 grid has 5 x 4 = 20 points.
    const int w = m_columns + 1, h = m_rows + 1;
    m_original.resize(static_cast<std::size_t>(w * h));
    m_vertices.resize(m_original.size());
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            float u = static_cast<float>(column) / m_columns, v = static_cast<float>(row) / m_rows;
            Vec3 p(rect.origin.x + u * rect.size.width, rect.origin.y + v * rect.size.height, 0.0f);
            V3F_C4B_T2F& vertex = m_vertices[static_cast<std::size_t>(index(column, row))];
            m_original[static_cast<std::size_t>(index(column, row))] = p;
            vertex.vertices = p;
            vertex.colors = Color4B(255, 255, 255, 255);
            // The render texture keeps GL's rows: v = 0 is the bottom.
            vertex.texCoords = Tex2F(u, v);
        }
    }
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            auto a = static_cast<std::uint16_t>(index(column, row));
            auto b = static_cast<std::uint16_t>(index(column + 1, row));
            auto c = static_cast<std::uint16_t>(index(column, row + 1));
            auto d = static_cast<std::uint16_t>(index(column + 1, row + 1));
            // Two triangles that share the edge from b to c. In the flat mesh a is bottom-left, b
            // bottom-right, c top-left and d top-right, so both a, b, c and d, c, b run
            // counter-clockwise. A 4 x 3 grid gives 12 x 6 = 72 indices.
            m_indices.insert(m_indices.end(), {a, b, c, d, c, b});
        }
    }
    return true;
}

Grid3D::~Grid3D() { safeRelease(m_texture); }

Vec3 Grid3D::getVertex(int column, int row) const {
    // The upper bounds are inclusive, because column m_columns and row m_rows are the far edges of
    // the mesh. A point outside yields a default Vec3, which a caller cannot tell from a real
    // vertex at that position.
    if (column < 0 || row < 0 || column > m_columns || row > m_rows) return Vec3();
    return m_vertices[static_cast<std::size_t>(index(column, row))].vertices;
}

Vec3 Grid3D::getOriginalVertex(int column, int row) const {
    if (column < 0 || row < 0 || column > m_columns || row > m_rows) return Vec3();
    return m_original[static_cast<std::size_t>(index(column, row))];
}

void Grid3D::setVertex(int column, int row, const Vec3& vertex) {
    if (column < 0 || row < 0 || column > m_columns || row > m_rows) return;
    m_vertices[static_cast<std::size_t>(index(column, row))].vertices = vertex;
}

void Grid3D::reset() {
    for (std::size_t i = 0; i < m_vertices.size(); ++i) m_vertices[i].vertices = m_original[i];
}

void Grid3D::beginCapture(float globalZOrder) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    m_texture->setGlobalZOrder(globalZOrder);
    m_texture->beginWithClear(0, 0, 0, 0);
    // The texture covers the grid's rectangle of the drawing space.
    renderer->loadMatrix(Renderer::MatrixStack_e::PROJECTION,
                         Mat4::orthographic(m_rect.getMinX(), m_rect.getMaxX(), m_rect.getMinY(), m_rect.getMaxY(),
                                            -1024, 1024));
}

void Grid3D::endCapture() { m_texture->end(); }

void Grid3D::drawMesh(Renderer* renderer, float globalZOrder) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    if (!renderer || !state) return;
    TrianglesCommand::Triangles triangles;
    triangles.verts = m_vertices.data();
    triangles.vertCount = static_cast<int>(m_vertices.size());
    triangles.indices = m_indices.data();
    triangles.indexCount = static_cast<int>(m_indices.size());
    // The vertices already include the rectangle's origin, so the model matrix is the identity.
    // Content blended onto the transparent black of beginCapture has its colour scaled by its
    // alpha already, hence the premultiplied blend.
    m_command.init(globalZOrder, m_texture->getTexture(), state, BlendFunc::ALPHA_PREMULTIPLIED, triangles,
                   Mat4::IDENTITY);
    // The renderer is handed an address, so the command is a member and not a local that would end
    // with this call.
    renderer->addCommand(&m_command);
}

} // namespace engine
