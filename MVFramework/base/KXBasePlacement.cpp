/*
 * Converts position, scale and rotation between world space, this node's parent and another node,
 * and uses the results to keep this node on a followed one. The FromNode getters give the value
 * this node needs in its own parent to match the other node; the InNode getters give this node's
 * value as seen inside the other. followNode stores the settings and binds a scheduler callback to
 * updateFollowing, which applies them until the binding is undone.
 */
#include "MVFramework/base/KXBase.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"

namespace {

// a / b per axis; an axis scaled to 0 gives 0 instead of an infinite scale.
engine::Vec2 divideScales(const engine::Vec2& a, const engine::Vec2& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f};
}

} // namespace

engine::Vec2 KXBase::getPositionWorld() const {
    engine::Node* node = nodeInstance();
    return node ? node->getWorldPosition() : engine::Vec2::ZERO;
}

void KXBase::setPositionWorld(const engine::Vec2& point) {
    engine::Node* node = nodeInstance();
    // A node without a parent is left where it is.
    if (node && node->getParent()) node->setWorldPosition(point);
}

engine::Vec2 KXBase::getPositionInNode(engine::Node* other) const {
    const engine::Vec2 world = getPositionWorld();
    return other ? other->convertToNodeSpace(world) : world;
}

void KXBase::setPositionFromNode(engine::Node* other) {
    if (other && other->getParent()) setPositionWorld(other->getWorldPosition());
}

engine::Vec2 KXBase::getPositionFromNode(engine::Node* other) const {
    engine::Node* node = nodeInstance();
    if (!other || !node) return engine::Vec2::ZERO;
    const engine::Vec2 world = other->getWorldPosition();
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

engine::Vec2 KXBase::getScaleFromNode(engine::Node* other) const {
    engine::Node* node = nodeInstance();
    // With the other node at world scale 3 and this node's parent at 2, the result is 1.5, since 2
    // * 1.5 = 3.
    return divideScales(KXUtils::getNodeToWorldScale(other), KXUtils::getNodeToWorldScale(node ? node->getParent() : nullptr));
}

engine::Vec2 KXBase::getScaleInNode(engine::Node* other) const {
    return divideScales(KXUtils::getNodeToWorldScale(nodeInstance()), KXUtils::getNodeToWorldScale(other));
}

float KXBase::getRotationFromNode(engine::Node* other) const { return getRotationFromNodeXY(other).x; }

engine::Vec2 KXBase::getRotationFromNodeXY(engine::Node* other) const {
    engine::Node* node = nodeInstance();
    // Rotations are taken as adding up along the tree, so the parent's share is subtracted: 90 -
    // 30 gives 60.
    return KXUtils::getNodeToWorldRotationXY(other) - KXUtils::getNodeToWorldRotationXY(node ? node->getParent() : nullptr);
}

float KXBase::getRotationInNode(engine::Node* other) const { return getRotationInNodeXY(other).x; }

engine::Vec2 KXBase::getRotationInNodeXY(engine::Node* other) const {
    return KXUtils::getNodeToWorldRotationXY(nodeInstance()) - KXUtils::getNodeToWorldRotationXY(other);
}

// ---- follow binding

void KXBase::followNode(engine::Node* other, const engine::Vec2& offset, bool followScale, bool followRotation) {
    engine::Node* node = nodeInstance();
    if (other && other == node) {
        engine::Log::debug("KXUtils", "%s: %s", "followNode", "a node cannot follow itself");
        // From here on this is the same as passing null, so it also ends any following already in
        // place.
        other = nullptr;
    }
    m_followOffset = offset;
    m_followScale = followScale;
    m_followRotation = followRotation;
    m_followingNode = other;
    if (!other) {
        // Last: letting go of the followed node may end what only it held.
        m_followBinding.unbind();
        return;
    }
    engine::Scheduler* scheduler = node ? node->getScheduler() : engine::Director::getInstance()->getScheduler();
    // The callback reads the follow settings, so they are stored before binding. It captures a raw
    // this, so the binding must not call it once this object is gone.
    m_followBinding.bind(other, this, scheduler, [this](float) { updateFollowing(); });
}

void KXBase::updateFollowing() {
    // The binding is the followed node's last holder: the node is gone for everyone else.
    if (m_followBinding.isNodeOrphaned()) {
        // Cleared before unbind, which may destroy the node, so that m_followingNode does not
        // point at a dead one.
        m_followingNode = nullptr;
        m_followBinding.unbind();
        return;
    }
    engine::Node* node = nodeInstance();
    engine::Node* followed = m_followingNode;
    // The binding is kept, so following picks up again once both nodes are running.
    if (!followed || !node || !followed->isRunning() || !node->isRunning()) return;

    const engine::Vec2 world = followed->getWorldPosition();
    engine::Node* parent = node->getParent();
    // The offset is added after the conversion, so it is in the parent's units and does not turn
    // or scale with the followed node: (100, 50) with offset (0, 20) gives (100, 70).
    const engine::Vec2 target = (parent ? parent->convertToNodeSpace(world) : world) + m_followOffset;
    if (node->getPosition() != target) node->setPosition(target);
    if (m_followScale) {
        const engine::Vec2 scale = getScaleFromNode(followed);
        if (scale.x != node->getScaleX() || scale.y != node->getScaleY()) node->setScale(scale.x, scale.y);
    }
    if (m_followRotation) {
        const engine::Vec2 rotation = getRotationFromNodeXY(followed);
        if (rotation.x != node->getRotationSkewX()) node->setRotationSkewX(rotation.x);
        if (rotation.y != node->getRotationSkewY()) node->setRotationSkewY(rotation.y);
    }
}
