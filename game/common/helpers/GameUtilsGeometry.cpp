/*
 * Answers hit, overlap and distance questions about points, touches and nodes. Most tests first
 * bring both sides into one space, usually the parent space of the tested node, and then compare
 * them there. The rectangle tests rest on getCollideRectInNode, which createLayerColor can also
 * make visible as a coloured layer. The isOneCollideWithOne overloads and the skeleton tests pass
 * their work on to CollisionChecks and SkeletonSlotHit.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "game/common/nodes/CollisionChecks.h"
#include "game/common/nodes/SkeletonSlotHit.h"

#include <cmath>

namespace {

constexpr int s_debugLayerTagOffset = 100000;
constexpr int s_debugLayerZOrder = 99999;

// A world point in the node's parent space.
engine::Vec2 worldToParent(const engine::Node* node, const engine::Vec2& point) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
}

engine::Vec2 boxCentre(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

// b's position taken into a's parent space.
engine::Vec2 positionInParentOf(engine::Node* b, engine::Node* a) {
    // With the same node for both arguments this is that node's own position, so
    // getNodeCloseToOtherNode can treat its two sides alike.
    return worldToParent(a, b->getWorldPosition());
}

} // namespace

engine::Rect GameUtils::getCollideRectInNode(engine::Node* node, engine::Node* space, const engine::Size& factors) {
    if (!node) return engine::Rect::ZERO;
    engine::Rect rect;
    const int kind = KXBase::nodeKXInstanceType(node);
    KXBase* base = KXBase::convertToKXBase(node);
    if (base && (kind == KXBase::KX_INSTANCE_SPRITE || kind == KXBase::KX_INSTANCE_LAYER ||
                 kind == KXBase::KX_INSTANCE_SKELETON))
        rect = base->getContentRectInWorld();
    else
        rect = KXUtils::calculateAABBInWorld(node);
    if (space) rect.origin = space->convertToNodeSpace(rect.origin);
    // The unscaled size is kept because the origin shift depends on it. With x 10, width 100 and
    // factor 0.5 the width becomes 50 and x becomes 10 + 100 * 0.5 * 0.5 = 35, so the centre stays
    // at 60. A factor above 1 makes the shift negative and the rectangle grows outwards.
    const float width = rect.size.width;
    const float height = rect.size.height;
    rect.size.width = width * factors.width;
    rect.size.height = height * factors.height;
    rect.origin.x += width * (1 - factors.width) * 0.5f;
    rect.origin.y += height * (1 - factors.height) * 0.5f;
    return rect;
}

engine::LayerColor* GameUtils::createLayerColor(engine::Node* node, engine::Node* space, const engine::Size& factors) {
    if (!node) return nullptr;
    if (!space) space = node->getParent();
    if (!space) return nullptr;
    // The tag comes from the space node, not from the measured one, so all nodes shown in one
    // space share a single layer and the last call decides what it outlines. A space with tag 7
    // uses 100007.
    const int tag = space->getTag() + s_debugLayerTagOffset;
    // A child that has this tag but is no LayerColor counts as absent, and a new layer is added
    // beside it.
    auto* layer = dynamic_cast<engine::LayerColor*>(space->getChildByTag(tag));
    if (!layer) {
        // Each channel is either 0 or 255, which gives eight possible colours. They are drawn only
        // when the layer is made, so a reused layer keeps its colour.
        const std::uint8_t r = KXUtils::randomInt(2) ? 255 : 0;
        const std::uint8_t g = KXUtils::randomInt(2) ? 255 : 0;
        const std::uint8_t b = KXUtils::randomInt(2) ? 255 : 0;
        layer = engine::LayerColor::create(engine::Color4B(r, g, b, 50));
        if (!layer) return nullptr;
        space->addChild(layer, s_debugLayerZOrder, tag);
    }
    // Runs for new and reused layers alike, so calling again after the node has moved updates the
    // outline.
    const engine::Rect rect = getCollideRectInNode(node, space, factors);
    layer->setContentSize(rect.size);
    layer->setPosition(rect.origin);
    return layer;
}

// The bounding box is in the parent's space, so the point must be too; isTouchInsideNode converts
// its touch before calling this.
bool GameUtils::isPointInsideNode(const engine::Vec2& point, engine::Node* node, const engine::Size&) {
    return node && node->getBoundingBox().containsPoint(point);
}

bool GameUtils::isTouchInsideNode(engine::Touch* touch, engine::Node* node, const engine::Size& factors) {
    if (!touch || !node) return false;
    return isPointInsideNode(worldToParent(node, touch->getLocation()), node, factors);
}

bool GameUtils::isTouchInsideNode(engine::Touch* touch, engine::Node* node, float radius, const engine::Size& factors) {
    // This call also rejects a null touch or node, so both can be used below.
    if (!isTouchInsideNode(touch, node, factors)) return false;
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    // The distance is measured in node space, so the reach follows the node's scale: radius 50 on
    // a node at scale 2, under an unscaled parent, covers 100 on screen.
    return node->convertToNodeSpace(touch->getLocation()).distance(centre) <= radius;
}

// Testing in the node's own space follows its rotation, whereas the bounding box used by
// isTouchInsideNode grows around a rotated node and accepts touches in its empty corners.
bool GameUtils::TouchInNode(engine::Node* node, engine::Touch* touch) {
    if (!node || !touch) return false;
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(touch->getLocation()));
}

// The circle is centred on the node's position, which is where its anchor sits and not necessarily
// its middle. The radius is in the parent's units, so the node's own scale has no effect.
bool GameUtils::isPointInsideCircle(const engine::Vec2& worldPoint, engine::Node* node, float radius) {
    if (radius < 0 || !node) return false;
    return worldToParent(node, worldPoint).distance(node->getPosition()) <= radius;
}

bool GameUtils::isTouchInsideCircle(engine::Touch* touch, engine::Node* node, float radius) {
    return touch && isPointInsideCircle(touch->getLocation(), node, radius);
}

bool GameUtils::isPointInOtherPointCircle(const engine::Vec2& point, const engine::Vec2& centre, float radius) {
    return radius >= 0 && point.distance(centre) <= radius;
}

bool GameUtils::isPointCloseToPoint(const engine::Vec2& a, const engine::Vec2& b, float distance) {
    return a.distance(b) <= distance;
}

bool GameUtils::isNodeCloseToOtherNode(engine::Node* a, engine::Node* b, float distance) {
    // A squared distance is at least 0 and a miss is -1, so two nodes at the same place, with
    // result 0, still count as close.
    return getNodeCloseToOtherNode(a, b, distance) >= 0;
}

float GameUtils::getNodeCloseToOtherNode(engine::Node* a, engine::Node* b, float distance) {
    if (!a || !b) return -1;
    const float squared = positionInParentOf(a, a).distanceSquared(positionInParentOf(b, a));
    // Comparing squares avoids a square root, and the limit itself is outside. For nodes 3 and 4
    // apart on the axes the square is 25: distance 5 gives -1, distance 6 gives 25.
    return squared < distance * distance ? squared : -1;
}

bool GameUtils::isNodeInsideOtherNode(engine::Node* a, engine::Node* b, const engine::Size& factors) {
    if (!a || !b) return false;
    // The rectangle and the point are both taken into b's parent space; when b has no parent, both
    // stay in world space.
    return getCollideRectInNode(b, b->getParent(), factors).containsPoint(positionInParentOf(a, b));
}

bool GameUtils::isNodeIntersectOtherNode(engine::Node* a, engine::Node* b, const engine::Size& factorsA,
                                         const engine::Size& factorsB) {
    if (!a || !b) return false;
    // Both rectangles use b's parent as their space, even when a hangs under another parent;
    // otherwise their origins could not be compared.
    return getCollideRectInNode(a, b->getParent(), factorsA)
        .intersectsRect(getCollideRectInNode(b, b->getParent(), factorsB));
}

bool GameUtils::isNodeIntersectOtherNode2(engine::Node* a, engine::Node* b, const engine::Size& factorsA) {
    if (!a || !b) return false;
    // The bounding box of b is already in its parent's space, so only a's rectangle needs
    // converting.
    return getCollideRectInNode(a, b->getParent(), factorsA).intersectsRect(b->getBoundingBox());
}

bool GameUtils::isCollideForRotateRect(engine::Node*, engine::Node*) { return false; }

bool GameUtils::isOneCollideWithOne(const engine::Vec2& a, const engine::Vec2& b, float radius) {
    return CollisionChecks::pointNearPoint(a, b, radius);
}

bool GameUtils::isOneCollideWithOne(engine::Node* a, engine::Node* b, bool centre, const engine::Vec2& offsetA,
                                    const engine::Vec2& offsetB) {
    return CollisionChecks::nodeWithNode(a, b, centre, offsetA, offsetB);
}

bool GameUtils::isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, bool area, float halfWidth,
                                    float halfHeight) {
    // The four zeros are dx, dy, dw and dh, so this equals the longer overload below without any
    // adjustment.
    return CollisionChecks::pointWithNode(point, node, 0, 0, 0, 0, area, halfWidth, halfHeight);
}

bool GameUtils::isOneCollideWithOne(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh) {
    return CollisionChecks::nodeWithNode(a, b, dx, dy, dw, dh);
}

bool GameUtils::isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw,
                                    float dh, bool area, float halfWidth, float halfHeight) {
    return CollisionChecks::pointWithNode(point, node, dx, dy, dw, dh, area, halfWidth, halfHeight);
}

bool GameUtils::isOneCollideWithAnotherOne(engine::Node* a, engine::Node* b, float distance) {
    // The null checks are needed here because GetDistance returns 0 for a missing node, which
    // would pass as touching.
    return a && b && GetDistance(a, b) <= distance;
}

bool GameUtils::isTouchInSkeletonBox(KXSkeletonAnimation* skeleton, const engine::Vec2& worldPoint,
                                     const char* slotName) {
    // Checked here because the conversion on the next line is called on the skeleton itself.
    if (!skeleton) return false;
    return SkeletonSlotHit::containsPoint(skeleton, slotName, skeleton->convertToNodeSpace(worldPoint));
}

bool GameUtils::isClickInSkeleton(KXSkeletonAnimation* skeleton, const engine::Vec2& nodePoint, const char* slotName) {
    return SkeletonSlotHit::containsPoint(skeleton, slotName, nodePoint);
}

// The points belong to the upright world box, so for a rotated node they need not lie on its
// picture. For a box from (0, 0) to (100, 50), kind 2 gives (50, 50) and kind 7 gives (100, 0). A
// null node gives the zero point.
engine::Vec2 GameUtils::getPositionWorld(engine::Node* node, int kind) {
    if (!node) return engine::Vec2::ZERO;
    const engine::Rect r = KXUtils::calculateAABBInWorld(node);
    switch (kind) {
    case 1: return {r.getMinX(), r.getMidY()};
    case 2: return {r.getMidX(), r.getMaxY()};
    case 3: return {r.getMaxX(), r.getMidY()};
    case 4: return {r.getMidX(), r.getMinY()};
    case 5: return {r.getMinX(), r.getMaxY()};
    case 6: return {r.getMaxX(), r.getMaxY()};
    case 7: return {r.getMaxX(), r.getMinY()};
    case 8: return {r.getMinX(), r.getMinY()};
    default: return boxCentre(r);
    }
}

float GameUtils::GetDistance(engine::Node* a, engine::Node* b) {
    if (!a || !b) return 0;
    return boxCentre(KXUtils::calculateAABBInWorld(a)).distance(boxCentre(KXUtils::calculateAABBInWorld(b)));
}

void GameUtils::GetRotatePos(const engine::Vec2& point, const engine::Vec2& centre, float degrees, engine::Vec2& out) {
    const float r = degrees * static_cast<float>(M_PI / 180.0);
    // Both offsets are read before out is written, so out may be the same object as point. Turning
    // (10, 0) by 90 degrees about (0, 0) gives (0, 10), up to rounding.
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    out.x = centre.x + dx * std::cos(r) - dy * std::sin(r);
    out.y = centre.y + dx * std::sin(r) + dy * std::cos(r);
}
