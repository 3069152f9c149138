/*
 * Stores an anchor in a node's user object slot and hands it back once.
 */
#include "game/common/nodes/ParkedAnchor.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

void ParkedAnchor::park(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    auto* parked = new ParkedAnchor(anchor);
    node->setUserObject(parked);
    // Drops the creator's reference, leaving the node as owner.
    parked->release();
}

engine::Vec2 ParkedAnchor::take(engine::Node* node) {
    if (!node) return engine::Vec2::ANCHOR_MIDDLE;
    auto* parked = dynamic_cast<ParkedAnchor*>(node->getUserObject());
    if (!parked) return engine::Vec2::ANCHOR_MIDDLE;
    // Copied first, because clearing the slot can free the object.
    const engine::Vec2 anchor = parked->getAnchor();
    node->setUserObject(nullptr);
    return anchor;
}
