/*
 * Computes bounding boxes in world space, changes a node's anchor while keeping it in place, and
 * scales rectangles about their centre.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/scene/Node.h"

engine::Rect KXUtils::calculateAABBInWorld(engine::Node* node) {
    if (!node) return engine::Rect::ZERO;
    engine::Node* parent = node->getParent();
    if (!parent) return node->getBoundingBox();
    // A node's bounding box is in its parent's space, so the parent's transform is the one to
    // apply; without a parent the box is used as it is.
    return parent->getNodeToWorldAffineTransform().applyToRect(node->getBoundingBox());
}

engine::Rect KXUtils::combineAABBInWorld(const engine::Rect& rect, engine::Node* node) {
    return rect.unionWithRect(calculateAABBInWorld(node));
}

engine::Rect KXUtils::combineAABBInWorld(std::initializer_list<engine::Node*> nodes) {
    engine::Rect box = engine::Rect::ZERO;
    bool first = true;
    for (engine::Node* node : nodes) {
        // A null ends the list: nodes after it are ignored.
        if (!node) break;
        // The first box replaces the zero rectangle instead of being joined to it, which could
        // pull the origin into the result.
        box = first ? calculateAABBInWorld(node) : combineAABBInWorld(box, node);
        first = false;
    }
    return box;
}

void KXUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    const engine::Vec2& old = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    engine::Vec2 shift((anchor.x - old.x) * size.width * node->getScaleX(),
                       (anchor.y - old.y) * size.height * node->getScaleY());
    // Moving the anchor from 0 to 0.5 on a width of 100 at scale 2 shifts x by 100. This must
    // precede setAnchorPoint, as the shift depends on the old anchor.
    node->setPosition(node->getPosition() + shift);
    node->setAnchorPoint(anchor);
}

void KXUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
    if (!node) return;
    if (!node->isIgnoreAnchorPointForPosition()) {
        const engine::Size& size = node->getContentSize();
        // Where the new anchor sits now, in the parent's space: the node's new position.
        node->setWorldPosition(node->convertToWorldSpace(engine::Vec2(size.width * anchor.x, size.height * anchor.y)));
    }
    node->setAnchorPoint(anchor);
}

void KXUtils::zoomRect(engine::Rect& rect, float factor) {
    // The origin moves before the size is scaled, since it needs the old size: width 10 and factor
    // 2 move x by -5.
    rect.origin.x -= rect.size.width * (factor - 1.0f) / 2.0f;
    rect.origin.y -= rect.size.height * (factor - 1.0f) / 2.0f;
    rect.size.width *= factor;
    rect.size.height *= factor;
}
