/*
 * Hands each overlap check to the GameUtils overload with the same parameters in the same order
 * and returns its answer unchanged. Nothing is tested here, so null nodes and touching borders are
 * decided there, and a changed rule in GameUtils reaches the callers of both classes.
 */
#include "game/common/helpers/PUtils.h"

#include "game/common/helpers/GameUtils.h"

using namespace engine;

// The one collision family lives in GameUtils.
bool PUtils::isOneCollideWithOne(const Vec2& a, const Vec2& b, float radius) {
    return GameUtils::isOneCollideWithOne(a, b, radius);
}

bool PUtils::isOneCollideWithOne(Node* a, Node* b, bool byCentre, const Vec2& offsetA, const Vec2& offsetB) {
    return GameUtils::isOneCollideWithOne(a, b, byCentre, offsetA, offsetB);
}

bool PUtils::isOneCollideWithOne(const Vec2& point, Node* node, bool byBox, float halfWidth, float halfHeight) {
    return GameUtils::isOneCollideWithOne(point, node, byBox, halfWidth, halfHeight);
}

bool PUtils::isOneCollideWithOne(Node* a, Node* b, float dx, float dy, float dw, float dh) {
    return GameUtils::isOneCollideWithOne(a, b, dx, dy, dw, dh);
}

bool PUtils::isOneCollideWithOne(const Vec2& point, Node* node, float dx, float dy, float dw, float dh, bool byBox,
                                 float halfWidth, float halfHeight) {
    return GameUtils::isOneCollideWithOne(point, node, dx, dy, dw, dh, byBox, halfWidth, halfHeight);
}

