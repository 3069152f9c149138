/*
 * Checks helpers that change a node's parent, anchor or layer type while its place on screen has
 * to hold, along with the zooms and the item spread built on saved positions. Most checks take a
 * point in world coordinates before the call and compare it afterwards, because the local position
 * changes with the parent or anchor. Delayed and animated helpers are stepped to just past their
 * length before the result is read.
 */
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "game/common/helpers/GameUtils.h"
#include "game/widgets/KXLayerEx.h"
#include "tests/game/common/NodeHelpersFixture.h"

#include <vector>

namespace services_test {
namespace {

using engine::Node;
using engine::Vec2;

using Reparenting = NodeHelpersFixture;

TEST_F(Reparenting, AMoveKeepsTheScreenPositionAndTheRunningActions) {
    Node* from = addNode(100, 100, 10, 10);
    Node* to = addNode(500, 300, 10, 10);
    to->setScale(2);
    Node* node = addNode(20, 30, 10, 10, from);
    node->setLocalZOrder(4);
    // A move by nothing: it leaves the position alone and only marks whether running actions
    // survive the change of parent.
    node->runAction(engine::MoveBy::create(1, Vec2(0, 0)));
    const Vec2 before = world(node, {0, 0});
    GameUtils::layerChange(node, to, 0);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getLocalZOrder(), 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Its anchor point stays where it was; its own scale is not adjusted, so it looks twice as large.
    expectNear(to->convertToWorldSpace(node->getPosition()), from->convertToWorldSpace({20, 30}));
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    // The corner does shift. The node's anchor is its centre, at (115, 125) on screen; with half
    // its size grown from 5 to 10, the corner goes from (110, 120) to (105, 115).
    EXPECT_FALSE(world(node, {0, 0}) == before);
    // Missing pieces: nothing happens.
    Node* loose = Node::create();
    GameUtils::layerChange(loose, to, 0);
    GameUtils::layerChange(node, nullptr, 0);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(node->getParent(), to);
}

TEST_F(Reparenting, ADelayedMoveWaitsAndIsSkippedWhenTheParentHasGone) {
    Node* from = addNode(100, 100, 10, 10);
    Node* node = addNode(0, 0, 10, 10, from);
    {
        Node* to = addNode(300, 300, 10, 10);
        GameUtils::layerChange(node, to, 0.5f);
        step(1, 0);
        stepSeconds(0.45f);
        EXPECT_EQ(node->getParent(), from);
        stepSeconds(0.1f);
        EXPECT_EQ(node->getParent(), to);
        // The node sits at (0, 0) of its first parent, which is 10 wide and centred on (100, 100),
        // so that point is (95, 95) on screen.
        expectNear(to->convertToWorldSpace(node->getPosition()), {95, 95});
    }
    // The new parent leaves (and nothing else holds it) while the move waits.
    Node* node2 = addNode(0, 0, 10, 10, from);
    Node* gone = addNode(300, 300, 10, 10);
    GameUtils::layerChange(node2, gone, 0.5f);
    gone->removeFromParent();
    step(2);
    // Runs past the 0.5 s delay, when the move would be due; the node has to stay with its present
    // parent and not end up without one.
    stepSeconds(0.6f);
    EXPECT_EQ(node2->getParent(), from);
    // Stopping the node's actions drops the move.
    Node* to = addNode(300, 300, 10, 10);
    GameUtils::layerChange(node2, to, 0.2f);
    // This works because the wait runs as an action on the moved node itself, so code that stops
    // all actions of a node also cancels its pending move.
    node2->stopAllActions();
    stepSeconds(0.5f);
    EXPECT_EQ(node2->getParent(), from);
}

TEST_F(Reparenting, TheReportingLayerAndItsReplacement) {
    KXLayerEx* layer = KXLayerEx::create();
    int moves = 0, scales = 0;
    layer->m_onPositionChanged = [&](KXLayerEx*) { ++moves; };
    layer->m_onScaleChanged = [&](KXLayerEx*) { ++scales; };
    // Two position calls and three scale calls, through different overloads, have to give exactly
    // 2 and 3 reports. An overload that forwards to another must not report twice.
    layer->setPosition(Vec2(1, 2));
    layer->setPosition(3, 4);
    layer->setScale(2);
    layer->setScale(2, 3);
    layer->setScaleX(1);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(scales, 3);

    // Without a parent: a new layer holding all the children, added nowhere.
    KXLayer* plain = KXLayer::create();
    for (int i = 0; i < 3; ++i) addNode(10.0f * i, 0, 1, 1, plain)->setTag(i);
    KXLayerEx* replacement = KXLayerEx::replaceAniEx(plain);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->getParent(), nullptr);
    ASSERT_EQ(replacement->getChildrenCount(), 3u);
    EXPECT_EQ(replacement->getChildren().at(2)->getTag(), 2);
    EXPECT_EQ(plain->getChildrenCount(), 0u);

    // In a moved and scaled parent: the new layer takes the old one's place and its children stay put.
    Node* parent = addNode(200, 100, 10, 10);
    // Scale, rotation and offset all differ from their defaults, so a property not carried over to
    // the new layer would shift the child on screen.
    parent->setScale(1.5f);
    KXLayer* old = KXLayer::create();
    old->setPosition(30, 40);
    old->setScale(2);
    old->setRotation(20);
    old->setLocalZOrder(6);
    old->setName("panel");
    parent->addChild(old, 6);
    Node* child = addNode(5, 5, 2, 2, old);
    const Vec2 seen = world(child, {0, 0});
    KXLayerEx* taken = KXLayerEx::replaceAniEx(old);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getParent(), parent);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(taken->getName(), "panel");
    EXPECT_EQ(taken->getLocalZOrder(), 6);
    EXPECT_FLOAT_EQ(taken->getScale(), 2);
    // The saved scale has to follow as well, or a later return to the saved properties would
    // shrink the layer to another size.
    EXPECT_FLOAT_EQ(taken->getSavedScale(), 2);
    EXPECT_EQ(child->getParent(), taken);
    expectNear(world(child, {0, 0}), seen);
}

class NodeZoom : public NodeHelpersFixture {
protected:
    // The sprite covers (700, 250) to (900, 350) on screen; the focus points and expected corners
    // in the tests below are worked out from this rectangle.
    KXSprite* addSprite() {
        KXSprite* sprite = KXSprite::create();
        sprite->setContentSize(engine::Size(200, 100));
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(800, 300);
        m_scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(NodeZoom, InAroundTheFocusAndBackOut) {
    KXSprite* sprite = addSprite();
    Node* focus = addNode(750, 320, 1, 1); // (50, 70) of the sprite
    const Vec2 focusOnScreen = world(sprite, {50, 70});
    int ends = 0;
    GameUtils::nodeZoomIn(sprite, focus, engine::CallFunc::create([&] { ++ends; }), Vec2(2, 3), true);
    // The focus becomes the anchor: 50 / 200 = 0.25 and 70 / 100 = 0.7. The position has to move
    // to (750, 320) with it, otherwise the sprite would jump; its corner therefore still lies at
    // (700, 250). Scaling around that anchor then keeps the focus still.
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.7f));
    expectNear(world(sprite, {50, 70}), focusOnScreen);
    expectNear(world(sprite, {0, 0}), {700, 250});
    step(1, 0);
    stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
    expectNear(world(sprite, {50, 70}), focusOnScreen);
    EXPECT_EQ(ends, 1);

    GameUtils::nodeZoomOut(sprite, engine::CallFunc::create([&] { ++ends; }), false);
    engine::Action* first = sprite->getActionByTag(GameUtils::ZOOM_OUT_ACTION_TAG);
    ASSERT_NE(first, nullptr);
    step(10);
    // A second zoom-out while the first runs is ignored.
    GameUtils::nodeZoomOut(sprite, nullptr, false);
    EXPECT_EQ(sprite->getActionByTag(GameUtils::ZOOM_OUT_ACTION_TAG), first);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectNear(sprite->getPosition(), {800, 300});
    // One end from the zoom in and one from the first zoom out: the ignored call has not replaced
    // the first one's end action.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(sprite->getUserObject(), nullptr);

    // Only nodes with KXBase zoom.
    Node* plain = addNode(0, 0, 10, 10);
    GameUtils::nodeZoomIn(plain, focus, nullptr, Vec2(2, 2), false);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeZoom, InAndCentredThenOutWithAMove) {
    KXSprite* sprite = addSprite();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(700, 250);
    Node* focus = addNode(800, 300, 1, 1); // the sprite's centre
    int ends = 0;
    // At once: zoomed, on the centre line, its top at the top of the visible area; no end action.
    GameUtils::nodeZoomIn2(sprite, focus, engine::CallFunc::create([&] { ++ends; }), Vec2(2, 2), false, 0);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 1663.0f / 2);
    // At scale 2 the sprite is 200 high, so its centre lies 100 below the top edge.
    EXPECT_FLOAT_EQ(world(sprite, {0, 100}).y, VISIBLE_SIZE);
    step(30);
    EXPECT_EQ(ends, 0);

    // Back with a move: the saved position (the centre under the focus anchor), then the old anchor in place.
    GameUtils::nodeZoomOut2(sprite, engine::CallFunc::create([&] { ++ends; }), true);
    step(1, 0);
    stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 0));
    expectNear(sprite->getPosition(), {700, 250});
    // The saved position has to be shifted back with the anchor. Kept at the centre, (800, 300),
    // it would put the sprite 100 too far right and 50 too high under the anchor (0, 0).
    expectNear(sprite->getSavedPosition(), {700, 250});
    EXPECT_EQ(ends, 1);

    // Over a duration the end action runs.
    GameUtils::nodeZoomIn2(sprite, focus, engine::CallFunc::create([&] { ++ends; }), Vec2(1.5f, 1.5f), true, 0.3f);
    step(1, 0);
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_EQ(ends, 2);
}

TEST_F(NodeZoom, TheChosenItemMovesOutAndTheOthersBack) {
    std::vector<KXSprite*> items;
    for (int i = 0; i < 3; ++i) {
        KXSprite* item = addSprite();
        item->setPosition(100.0f * i, 50);
        item->saveCurrentProperties();
        // Moves each item (30, 30) away from the place just saved, so that the return is visible.
        // The chosen item ends 50 to the right of its saved place, 100 + 50 = 150, and the others
        // exactly on theirs.
        item->setPosition(100.0f * i + 30, 80);
        items.push_back(item);
    }
    GameUtils::moveOutSelectItem(1, items);
    step(1, 0);
    stepSeconds(0.35f);
    expectNear(items[0]->getPosition(), {0, 50});
    expectNear(items[1]->getPosition(), {150, 50});
    expectNear(items[2]->getPosition(), {200, 50});
    // No item has index 5, so none is chosen and item 1 returns from 150 to 100 as well.
    GameUtils::moveOutSelectItem(5, items);
    step(1, 0);
    stepSeconds(0.35f);
    expectNear(items[1]->getPosition(), {100, 50});
}

} // namespace
} // namespace services_test
