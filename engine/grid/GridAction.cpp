/*
 * Ties an interval action to the grid of a grid node: starting finds or makes a grid of the wanted
 * size and switches it on, stopping restores the vertices and switches it off. Subclasses move
 * vertices in between through getGrid and must be ready for null.
 */
#include "engine/grid/GridAction.h"

#include "engine/base/Log.h"
#include "engine/grid/Grid3D.h"
#include "engine/grid/NodeGrid.h"

namespace engine {

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    // Negated comparisons, so that a NaN size is refused as well.
    if (!(gridSize.width >= 1.0f) || !(gridSize.height >= 1.0f)) {
        Log::error("GridAction", "grid of %gx%g", static_cast<double>(gridSize.width),
                   static_cast<double>(gridSize.height));
        return false;
    }
    m_gridSize = gridSize;
    return true;
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_gridNode = dynamic_cast<NodeGrid*>(target);
    if (!m_gridNode) {
        Log::warn("GridAction", "the target is not a grid node; nothing moves");
        return;
    }
    Grid3D* grid = m_gridNode->getGrid();
    Rect rect = m_gridNode->getGridRect();
    // A grid left from an earlier action is kept only when both size and rectangle match;
    // otherwise a new one replaces it. If create gives null, the node is left without a grid.
    if (!grid || grid->getGridSize() != m_gridSize || grid->getGridRect() != rect) {
        grid = Grid3D::create(m_gridSize, rect);
        m_gridNode->setGrid(grid);
    }
    if (grid) grid->setActive(true);
}

void GridAction::stop() {
    // Comes before m_gridNode is cleared, because getGrid goes through that pointer.
    if (Grid3D* grid = getGrid()) {
        grid->reset();
        grid->setActive(false);
    }
    m_gridNode = nullptr;
    ActionInterval::stop();
}

Grid3D* GridAction::getGrid() const { return m_gridNode && m_target ? m_gridNode->getGrid() : nullptr; }

} // namespace engine
