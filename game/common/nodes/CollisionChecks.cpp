/*
 * Tests for hits between points and nodes by distance or by overlapping boxes. Node boxes are
 * computed in world space on each call, so nodes under different parents can be compared. A null
 * node never collides.
 */
#include "game/common/nodes/CollisionChecks.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace {

engine::Vec2 boxCentre(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }

} // namespace

bool CollisionChecks::pointNearPoint(const engine::Vec2& a, const engine::Vec2& b, float radius) {
    return a.distance(b) <= radius;
}

bool CollisionChecks::nodeWithNode(engine::Node* a, engine::Node* b, bool centre, const engine::Vec2& offsetA,
                                const engine::Vec2& offsetB) {
    if (!a || !b) return false;
    const engine::Rect boxA = KXUtils::calculateAABBInWorld(a);
    const engine::Rect boxB = KXUtils::calculateAABBInWorld(b);
    // The offsets count only in this mode. Centres at (100, 100) and (112, 116) are exactly 20
    // apart and still hit.
    if (centre) return (boxCentre(boxA) + offsetA).distance(boxCentre(boxB) + offsetB) <= 20.0f;
    return boxA.intersectsRect(boxB);
}

bool CollisionChecks::nodeWithNode(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh) {
    if (!a || !b) return false;
    engine::Rect boxB = KXUtils::calculateAABBInWorld(b);
    boxB.origin += engine::Vec2(dx, dy);
    // Growth extends the right and upper edges only. To widen evenly, shift back by half: dx -5
    // with dw 10 turns 100..150 into 95..155.
    boxB.size.width += dw;
    boxB.size.height += dh;
    return KXUtils::calculateAABBInWorld(a).intersectsRect(boxB);
}

bool CollisionChecks::pointWithNode(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw,
                                 float dh, bool area, float halfWidth, float halfHeight) {
    if (!node) return false;
    engine::Rect box = KXUtils::calculateAABBInWorld(node);
    box.origin += engine::Vec2(dx, dy);
    box.size.width += dw;
    box.size.height += dh;
    if (!area) return box.containsPoint(point);
    // Half sizes 10 and 5 around (50, 50) cover 40..60 by 45..55.
    const engine::Rect around(point.x - halfWidth, point.y - halfHeight, 2 * halfWidth, 2 * halfHeight);
    return around.intersectsRect(box);
}
