#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec3.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class RenderTexture;

// A mesh of columns × rows cells over a rectangle of the drawing space, textured with what was drawn
// into it. While active, a NodeGrid draws its children into the grid's render texture and then the
// mesh, whose vertices grid actions move. Vertices are indexed (column, row) from the bottom left,
// 0 … columns and 0 … rows.
class Grid3D : public Ref {
public:
    // Null with a log line for an empty grid or rectangle, or when the render texture cannot be made.
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    ~Grid3D() override;

    const Size& getGridSize() const { return m_gridSize; }
    const Rect& getGridRect() const { return m_rect; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    Vec3 getVertex(int column, int row) const;
    Vec3 getOriginalVertex(int column, int row) const;
    void setVertex(int column, int row, const Vec3& vertex);
    // Every vertex back where it started.
    void reset();

    // Starts drawing into the texture (cleared to transparent), in the same space as the mesh.
    void beginCapture(float globalZOrder);
    void endCapture();
    // Adds the mesh with the captured picture.
    void drawMesh(Renderer* renderer, float globalZOrder);
    RenderTexture* getRenderTexture() const { return m_texture; }

private:
    Grid3D() = default;
    bool init(const Size& gridSize, const Rect& rect);
    int index(int column, int row) const { return row * (m_columns + 1) + column; }

    Size m_gridSize;
    Rect m_rect;
    int m_columns = 0;
    int m_rows = 0;
    bool m_active = false;
    std::vector<Vec3> m_original;
    std::vector<V3F_C4B_T2F> m_vertices;
    std::vector<std::uint16_t> m_indices;
    RenderTexture* m_texture = nullptr;
    TrianglesCommand m_command;
};

} // namespace engine
