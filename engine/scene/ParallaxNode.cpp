/*
 * Keeps a list of children with a ratio and an offset beside the node's own child list, and
 * rewrites their local positions before traversal from the node's position plus the shared visit
 * offset. Adding and removing update both lists. The last position used lets visit skip the work
 * while that sum stays the same.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

Vec2 ParallaxNode::s_visitOffset;

ParallaxNode* ParallaxNode::create() {
    ParallaxNode* node = new ParallaxNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) return;
    m_entries.push_back({child, ratio, offset});
    Vec2 p = getPosition() + s_visitOffset;
    // Subtracting p cancels the node's own translation: p.x = 100, ratio 0.5 and offset 10 give 60
    // - 100 = -40, which lands at 60.
    child->setPosition(Vec2(p.x * ratio.x + offset.x, p.y * ratio.y + offset.y) - p);
    Node::addChild(child, localZOrder);
    // Forces the next visit to place the entries again.
    m_lastPosition = Vec2(-1e30f, -1e30f);
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [child](const Entry& e) { return e.child == child; }),
                    m_entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Entries hold plain pointers, so they go before the base class lets go of the children.
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    Vec2 p = getPosition() + s_visitOffset;
    if (p != m_lastPosition) {
        for (const Entry& e : m_entries)
            e.child->setPosition(Vec2(p.x * e.ratio.x + e.offset.x, p.y * e.ratio.y + e.offset.y) - p);
        m_lastPosition = p;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
