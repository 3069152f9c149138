#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
} // namespace engine

// An anchor point kept on a node (as its user object) while the node is zoomed, to be put back after.
class ParkedAnchor : public engine::Ref {
public:
    // Replaces what the node kept before.
    static void park(engine::Node* node, const engine::Vec2& anchor);
    // The kept anchor, or (0.5, 0.5) when there is none; the node keeps nothing afterwards.
    static engine::Vec2 take(engine::Node* node);

    const engine::Vec2& getAnchor() const { return m_anchor; }

private:
    explicit ParkedAnchor(const engine::Vec2& anchor) : m_anchor(anchor) {}

    engine::Vec2 m_anchor;
};
