#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Size.h"

namespace engine {

class Grid3D;
class NodeGrid;

// An action that moves the vertices of a NodeGrid's grid. On start it gives the node an active grid
// of its size (keeping an active one of the same size), and when it stops it puts every vertex back
// and switches the grid off, so the node draws as before. Other targets are left alone.
class GridAction : public ActionInterval {
public:
    const Size& getGridSize() const { return m_gridSize; }
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    GridAction() = default;
    bool initWithDuration(float duration, const Size& gridSize);
    // The grid of the target while running, else null.
    Grid3D* getGrid() const;

    Size m_gridSize;
    NodeGrid* m_gridNode = nullptr;
};

} // namespace engine
