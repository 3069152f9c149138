/*
 * Moves nodes to other parents in place, zooms a node in and out around a focus, and slides a
 * chosen item aside. A zoom-in stores the scale and position in the node's KXBase and the anchor
 * in ParkedAnchor; the zoom-out reads all three back, so each zoom-out relies on an earlier
 * zoom-in. The pairs are not interchangeable: nodeZoomIn leaves the position of the old anchor
 * saved, nodeZoomIn2 the position of the focus anchor, and nodeZoomOut and nodeZoomOut2 restore in
 * matching order.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/base/KXBase.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "game/common/nodes/CommonVisibleArea.h"
#include "game/common/nodes/ParkedAnchor.h"

namespace {

constexpr float s_zoomDuration = 0.5f;

void moveNow(engine::Node* node, engine::Node* newParent) {
    engine::Node* parent = node->getParent();
    if (!parent || !newParent) return;
    // Removal gives up the old parent's reference, which may be the last one; this one keeps the
    // node alive until newParent has it.
    engine::RefPtr<engine::Node> hold(node);
    // Has to be read while the node still hangs under the old parent, as its world position
    // depends on it. With an unscaled newParent whose origin is at world (100, 0), a node at world
    // (130, 40) gets (30, 40). Scale and rotation are not converted.
    const engine::Vec2 position = newParent->convertToNodeSpace(node->getWorldPosition());
    // No cleanup, so the node's actions survive the move; a delayed layerChange is itself running
    // inside one of them.
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, node->getLocalZOrder());
    node->setPosition(position);
}

engine::ActionInterval* eased(engine::ActionInterval* action, bool ease) {
    return ease ? engine::EaseQuadraticActionOut::create(action) : action;
}

// The focus as an anchor of the node; the node's own anchor for an empty node.
engine::Vec2 focusAnchor(engine::Node* node, engine::Node* focus) {
    const engine::Size& size = node->getContentSize();
    if (!focus || size.width == 0 || size.height == 0) return node->getAnchorPoint();
    // An anchor is a fraction of the content size, hence the test for zero above. In a node of 200
    // x 100, a focus at (150, 25) gives (0.75, 0.25); a focus outside the node gives values below
    // 0 or above 1.
    const engine::Vec2 inNode = node->convertToNodeSpace(focus->getWorldPosition());
    return {inNode.x / size.width, inNode.y / size.height};
}

} // namespace

void GameUtils::layerChange(engine::Node* node, engine::Node* newParent, float delay) {
    if (!node || !node->getParent() || !newParent) return;
    if (delay == 0) {
        moveNow(node, newParent);
        return;
    }
    // Keeps the new parent alive through the delay. The node is captured plainly because the
    // action belongs to it.
    engine::RefPtr<engine::Node> target(newParent);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([node, target] {
        // When the new parent has left the running scene meanwhile, the node stays where it is.
        if (!target->isRunning()) return;
        moveNow(node, target.get());
    })));
}

void GameUtils::nodeZoomIn(engine::Node* node, engine::Node* focus, engine::CallFunc* end, const engine::Vec2& factors,
                           bool ease) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    // Saved before anything changes, since this is the state nodeZoomOut returns to. Call it with
    // the node at rest, or a half-finished scale becomes the saved one.
    base->saveCurrentProperties();
    ParkedAnchor::park(node, node->getAnchorPoint());
    // The anchor and the focus's world position are both read before the node changes: a focus
    // inside the node would move along with it.
    const engine::Vec2 anchor = focusAnchor(node, focus);
    const engine::Vec2 focusWorld = focus ? focus->getWorldPosition() : engine::Vec2::ZERO;
    const engine::Vec2 position =
        focus ? (node->getParent() ? node->getParent()->convertToNodeSpace(focusWorld) : focusWorld) : node->getPosition();
    node->setAnchorPoint(anchor);
    // The anchor now lies on the focus, so placing it at the focus's position keeps the picture
    // still, and the scaling then grows around that point.
    node->setPosition(position);
    node->stopAllActions();
    using namespace engine;
    // The factors multiply the saved scale: saved 0.8 with factor 1.5 ends at 1.2.
    node->runAction(Sequence::create(
        eased(ScaleTo::create(s_zoomDuration, factors.x * base->getSavedScaleX(), factors.y * base->getSavedScaleY()), ease),
        end));
}

void GameUtils::nodeZoomIn2(engine::Node* node, engine::Node* focus, engine::CallFunc* end,
                            const engine::Vec2& factors, bool ease, float duration) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    base->saveCurrentProperties();
    ParkedAnchor::park(node, node->getAnchorPoint());
    KXUtils::setNodeAnchorPoint(node, focusAnchor(node, focus));
    node->stopAllActions();
    // Saved a second time so that the position belongs to the focus anchor; nodeZoomOut2 moves
    // back to it while that anchor is still set.
    base->saveCurrentPosition();

    const float zoomedX = factors.x * base->getSavedScaleX();
    const float zoomedY = factors.y * base->getSavedScaleY();
    // Takes the final scale just long enough to measure the box, then goes back, all within this
    // call, so no frame shows it.
    node->setScale(zoomedX, zoomedY);
    const engine::Rect zoomedBox = KXUtils::calculateAABBInWorld(node);
    node->setScale(base->getSavedScaleX(), base->getSavedScaleY());

    const float visibleTop = Common::getVisibleOrigin().y + Common::getVisibleSize().height;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 centre(win.width / 2, win.height / 2);
    if (node->getParent()) centre = node->getParent()->convertToNodeSpace(centre);
    // Puts the anchor at the middle of the window and the top of the zoomed box at the visible
    // top. In an unscaled parent, a box top of 900 with a visible top of 800 lowers the node by
    // 100.
    const engine::Vec2 target(centre.x, node->getPositionY() - (zoomedBox.getMaxY() - visibleTop));

    if (duration <= 0.01f) {
        node->setScale(zoomedX, zoomedY);
        node->setPosition(target);
        return;
    }
    using namespace engine;
    node->runAction(Sequence::create(
        eased(Spawn::create(MoveTo::create(duration, target), ScaleTo::create(duration, zoomedX, zoomedY)), ease), end));
}

void GameUtils::nodeZoomOut(engine::Node* node, engine::CallFunc* end, bool ease) {
    KXBase* base = KXBase::convertToKXBase(node);
    // A call during a running zoom-out does nothing, its end callback included. The test must
    // precede stopAllActions, which would remove the tagged action.
    if (!base || node->getActionByTag(ZOOM_OUT_ACTION_TAG)) return;
    node->stopAllActions();
    using namespace engine;
    auto* back = Sequence::create(eased(ScaleTo::create(s_zoomDuration, base->getSavedScaleX(), base->getSavedScaleY()), ease),
                                  CallFunc::create([node, base] {
                                      // Anchor first, then position: the saved position was taken
                                      // with the old anchor.
                                      node->setAnchorPoint(ParkedAnchor::take(node));
                                      base->restoreSavedPosition(0);
                                  }),
                                  end);
    back->setTag(ZOOM_OUT_ACTION_TAG);
    node->runAction(back);
}

void GameUtils::nodeZoomOut2(engine::Node* node, engine::CallFunc* end, bool ease) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base || node->getActionByTag(ZOOM_OUT_ACTION_TAG)) return;
    node->stopAllActions();
    using namespace engine;
    auto* back = Sequence::create(
        eased(Spawn::create(MoveTo::create(s_zoomDuration, base->getSavedPosition()),
                            ScaleTo::create(s_zoomDuration, base->getSavedScaleX(), base->getSavedScaleY())),
              ease),
        CallFunc::create([node, base] {
            // The move back ended at the position for the focus anchor, so the old anchor returns
            // only now.
            KXUtils::setNodeAnchorPoint(node, ParkedAnchor::take(node));
            // Replaces the saved position with the one for the old anchor, so later effects that
            // start from it fit the node again.
            base->saveCurrentPosition();
        }),
        end);
    back->setTag(ZOOM_OUT_ACTION_TAG);
    node->runAction(back);
}

void GameUtils::moveOutSelectItem(int index, const std::vector<KXSprite*>& items) {
    for (KXSprite* item : items) {
        if (!item) continue;
        item->stopAllActions();
        item->restoreSavedPosition(0.3f);
    }
    // An index outside the list, such as -1, or an empty slot just sends the items back.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() || !items[static_cast<std::size_t>(index)]) return;
    KXSprite* chosen = items[static_cast<std::size_t>(index)];
    // Ends the return begun in the loop, so that two moves don't compete for the position.
    chosen->stopAllActions();
    // Measured from the saved position, so choosing an item twice doesn't add up: saved x 200
    // gives 250 each time.
    chosen->runAction(engine::EaseQuadraticActionOut::create(
        engine::MoveTo::create(0.3f, chosen->getSavedPosition() + engine::Vec2(50, 0))));
}
