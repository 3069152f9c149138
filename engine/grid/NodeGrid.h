#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class Grid3D;

// A node whose children can be drawn through a grid: while its grid is active the children are
// drawn into the grid's texture, and the grid's (moved) mesh is drawn in their place. Grid actions
// (Shaky3D) make and switch the grid; without an active grid the children draw as usual.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    // The area the grid covers in the drawing space; the window (the design size) when empty.
    static NodeGrid* create(const Rect& gridRect);
    ~NodeGrid() override;

    Grid3D* getGrid() const { return m_grid; }
    void setGrid(Grid3D* grid);
    void setGridRect(const Rect& rect) { m_gridRect = rect; }
    // The set rectangle, or the window's.
    Rect getGridRect() const;

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

protected:
    NodeGrid() = default;

    Grid3D* m_grid = nullptr;
    Rect m_gridRect;
};

} // namespace engine
