#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {
class Node;
} // namespace engine

// Makes the node given at creation visible, whichever node runs the action. The node is retained by the
// action, so one that leaves the tree meanwhile is never reached after it is freed.
class KXActionShow : public engine::ActionInstant {
public:
    // Null does nothing when run.
    static KXActionShow* create(engine::Node* node);
    bool initWithNode(engine::Node* node);
    ~KXActionShow() override;

    void update(float t) override;
    engine::Node* getNode() const { return m_node; }

protected:
    KXActionShow() = default;

    engine::Node* m_node = nullptr;
};
