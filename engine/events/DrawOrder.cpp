/*
 * Flattens a node tree into a list in draw order and records each node's index there as its rank.
 * Ranks are a snapshot: changes to the tree show only after the next rebuild.
 */
#include "engine/events/DrawOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
bool drawnBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
} // namespace

void DrawOrder::clear() {
    m_drawn.clear();
    m_rank.clear();
}

void DrawOrder::rebuild(Node* root) {
    clear();
    if (!root) return;
    walk(root);
    // With one global z throughout, the walk order is already final and the sort is skipped.
    bool oneGlobalZ = std::all_of(m_drawn.begin(), m_drawn.end(),
                                  [&](const auto& d) { return d.first == m_drawn.front().first; });
    if (!oneGlobalZ) {
        std::stable_sort(m_drawn.begin(), m_drawn.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    m_rank.reserve(m_drawn.size());
    for (std::size_t i = 0; i < m_drawn.size(); ++i) m_rank[m_drawn[i].second] = static_cast<long>(i);
}

// All levels share m_scratch as a stack: a call appends its children at base, sorts just that part
// and cuts it off again before returning. A parent's entries below base thus survive the
// recursion.
void DrawOrder::walk(Node* node) {
    const auto& children = node->getChildren().raw();
    const std::size_t base = m_scratch.size();
    const std::size_t n = children.size();
    m_scratch.insert(m_scratch.end(), children.begin(), children.end());
    auto first = m_scratch.begin() + static_cast<std::ptrdiff_t>(base);
    if (!std::is_sorted(first, m_scratch.end(), drawnBefore)) std::sort(first, m_scratch.end(), drawnBefore);
    // Indexes, since the recursion grows the scratch list.
    std::size_t i = 0;
    for (; i < n && m_scratch[base + i]->getLocalZOrder() < 0; ++i) walk(m_scratch[base + i]);
    m_drawn.emplace_back(node->getGlobalZOrder(), node);
    for (; i < n; ++i) walk(m_scratch[base + i]);
    m_scratch.resize(base);
}

// Climbs from the node itself towards the root until a ranked node turns up.
long DrawOrder::rankOf(const Node* node) const {
    for (const Node* n = node; n; n = n->getParent()) {
        auto it = m_rank.find(n);
        if (it != m_rank.end()) return it->second;
    }
    return -1;
}

} // namespace engine
