#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Node;

// The order in which a tree is drawn, as Node::visit and the renderer draw it: children below local
// z-order 0 before their parent, the others after, equal z-orders in order of arrival; then everything
// stably sorted by global z-order. Invisible nodes are ranked as if they were drawn. The tree is only
// read, never re-sorted.
class DrawOrder {
public:
    void rebuild(Node* root);
    void clear();

    // Higher ranks are drawn later (nearer the front). A node that was not reached takes the rank of its
    // nearest reached ancestor; -1 when there is none.
    long rankOf(const Node* node) const;

private:
    void walk(Node* node);

    std::vector<std::pair<float, Node*>> m_drawn;
    std::vector<Node*> m_scratch;
    std::unordered_map<const Node*, long> m_rank;
};

} // namespace engine
