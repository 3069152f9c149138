#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Children that follow the node's position by their own ratio: a child sits at
// position × ratio + offset in the parent's space, whatever the node's own position. A process-wide
// visit offset is added to the position first (a capture that shifts the scene sets it).
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    using Node::addChild;
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    static void setVisitOffset(const Vec2& offset) { s_visitOffset = offset; }
    static const Vec2& getVisitOffset() { return s_visitOffset; }

    using Node::visit;
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

private:
    ParallaxNode() = default;
    struct Entry {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    std::vector<Entry> m_entries;
    Vec2 m_lastPosition{-1e30f, -1e30f};
    static Vec2 s_visitOffset;
};

} // namespace engine
