#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Node;
} // namespace engine

// The point and box collision checks that several helper services offer under the name
// isOneCollideWithOne; they all forward here. Boxes are world boxes (KXUtils::calculateAABBInWorld),
// edges included.
class CollisionChecks {
public:
    CollisionChecks() = delete;

    // The distance is at most radius.
    static bool pointNearPoint(const engine::Vec2& a, const engine::Vec2& b, float radius);
    // centre: the centres of the two boxes, each moved by its offset, are at most 20 apart; otherwise the
    // boxes overlap.
    static bool nodeWithNode(engine::Node* a, engine::Node* b, bool centre, const engine::Vec2& offsetA,
                             const engine::Vec2& offsetB);
    // b's box, its origin moved by (dx, dy) and its size grown by (dw, dh), overlaps a's box.
    static bool nodeWithNode(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh);
    // Without area: the node's box, moved by (dx, dy) and grown by (dw, dh), contains the point; with it,
    // the rectangle of the half sizes around the point overlaps that box.
    static bool pointWithNode(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw, float dh,
                              bool area, float halfWidth, float halfHeight);
};
