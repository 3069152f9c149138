/*
 * Draws a subtree either directly or, while an active grid is set, through that grid's texture and
 * mesh. The node keeps its own reference to the grid, taken in setGrid and dropped in the
 * destructor.
 */
#include "engine/grid/NodeGrid.h"

#include "engine/grid/Grid3D.h"
#include "engine/platform/Director.h"

namespace engine {

NodeGrid* NodeGrid::create() { return create(Rect::ZERO); }

NodeGrid* NodeGrid::create(const Rect& gridRect) {
    NodeGrid* node = new NodeGrid();
    if (node->init()) {
        node->m_gridRect = gridRect;
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

NodeGrid::~NodeGrid() { safeRelease(m_grid); }

void NodeGrid::setGrid(Grid3D* grid) { assignRetained(m_grid, grid); }

Rect NodeGrid::getGridRect() const {
    // Both sides must be positive; a rectangle of 100x0 also falls back to the window.
    if (m_gridRect.size.width > 0 && m_gridRect.size.height > 0) return m_gridRect;
    return Rect(Vec2::ZERO, Director::getInstance()->getWinSize());
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!m_grid || !m_grid->isActive() || !renderer) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!m_visible) return;
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The loops below split the children at local z-order 0, which works only on a sorted list.
    sortAllChildren();
    // Whatever is visited between beginCapture and endCapture belongs to the picture, so the mesh
    // that shows it is drawn after endCapture.
    m_grid->beginCapture(m_globalZOrder);
    std::size_t i = 0;
    const std::size_t n = m_children.size();
    for (; i < n && m_children[i]->getLocalZOrder() < 0; ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
    // The node's own drawing goes between the children with negative z-order and the rest.
    draw(renderer, m_modelViewTransform, flags);
    for (; i < n; ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
    m_grid->endCapture();
    m_grid->drawMesh(renderer, m_globalZOrder);
}

} // namespace engine
