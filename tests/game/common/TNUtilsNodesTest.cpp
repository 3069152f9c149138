/*
 * Tests the TNUtils helpers that move, park, anchor, limit, hit-test and turn nodes, and those
 * that queue skeleton animations. Most cases build nodes with addNode under turned or scaled
 * parents, call one helper and compare world-space results, so an error in converting between
 * parent spaces shows up. Helpers that work through actions need frames to pass, which the tests
 * supply with run and step before they look at the result. The skeleton test loads its own data
 * file and drops the cached skeleton data afterwards.
 */
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Actions.h"
#include "engine/image/Image.h"
#include "engine/skeleton/animation/Animation.h"
#include "engine/skeleton/animation/TrackEntry.h"
#include "game/common/helpers/TNUtils.h"
#include "tests/game/common/NodeHelpersFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace services_test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

using NodeHelpers = NodeHelpersFixture;

// The node's corners and its angle as seen on screen.
struct ScreenPose {
    Vec2 a, b, c;
};

// Three corners are enough: they fix position, both side lengths and the angle, and the fourth
// corner follows from them. Comparing world points avoids comparing the node's own scale and
// rotation, which must change when its parent does.
ScreenPose screenPose(const Node* n) {
    const Size& s = n->getContentSize();
    return {n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({s.width, 0}), n->convertToWorldSpace({0, s.height})};
}

// The tolerance is a hundredth of a unit, since the points go through several float matrices on
// the way to world space.
void expectSamePose(const ScreenPose& x, const ScreenPose& y) {
    expectNear(x.a, y.a, 1e-2f);
    expectNear(x.b, y.b, 1e-2f);
    expectNear(x.c, y.c, 1e-2f);
}

TEST_F(NodeHelpers, ReparentingKeepsScreenPositionSizeAndAngle) {
    struct Case {
        float fromScale, fromRotation, toScale, toRotation;
    };
    // The cases change only the scale, then only the rotation, then both at once. The scales are
    // uniform, so a plain position, scale and rotation on the node can reproduce the old pose
    // under the new parent.
    for (const Case& c : {Case{2, 0, 0.5f, 0}, Case{1, 30, 1, -60}, Case{1.5f, 45, 0.75f, 10}}) {
        SCOPED_TRACE(testing::Message() << c.fromScale << " " << c.fromRotation << " -> " << c.toScale << " " << c.toRotation);
        Node* from = addNode(300, 200, 100, 100);
        from->setScale(c.fromScale);
        from->setRotation(c.fromRotation);
        Node* to = addNode(700, 500, 50, 50);
        to->setScale(c.toScale);
        to->setRotation(c.toRotation);
        Node* node = addNode(20, 30, 40, 20, from);
        node->setRotation(5);
        node->setLocalZOrder(7);
        node->runAction(engine::MoveBy::create(10, Vec2(100, 0)));
        const ScreenPose before = screenPose(node);
        TNUtils::reorderNodeToOtherParent(node, to);
        EXPECT_EQ(node->getParent(), to);
        EXPECT_EQ(node->getLocalZOrder(), 7);
        // The MoveBy must survive the change of parent; an ordinary removal with cleanup would
        // have stopped it.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        expectSamePose(screenPose(node), before);
        from->removeFromParent();
        to->removeFromParent();
    }
    // Scale 2 to scale 0.5: four times its own scale.
    Node* big = addNode(0, 0, 10, 10);
    big->setScale(2);
    Node* small = addNode(0, 0, 10, 10);
    small->setScale(0.5f);
    Node* child = addNode(1, 1, 4, 4, big);
    TNUtils::reorderNodeToOtherParent(child, small, 3);
    EXPECT_FLOAT_EQ(child->getScaleX(), 4);
    EXPECT_EQ(child->getLocalZOrder(), 3);
}

TEST_F(NodeHelpers, ReparentingEdgeCases) {
    // A node without a parent keeps its position.
    Node* parent = addNode(400, 400, 10, 10);
    Node* loose = Node::create();
    loose->setPosition(12, 34);
    TNUtils::reorderNodeToOtherParent(loose, parent);
    EXPECT_EQ(loose->getParent(), parent);
    expectNear(loose->getPosition(), {12, 34});
    // A parent squashed to nothing: the node keeps its own scale rather than an infinite one.
    Node* flat = addNode(100, 100, 10, 10);
    // A zero x scale leaves the parent's transform without an inverse, so dividing by it would
    // give infinite or NaN values. Both scale axes are expected to stay at 1.5, although only x is
    // squashed.
    flat->setScale(0, 1);
    Node* node = addNode(50, 50, 10, 10);
    node->setScale(1.5f);
    TNUtils::reorderNodeToOtherParent(node, flat);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_TRUE(std::isfinite(node->getPositionY()));
    // Null node or parent: nothing.
    TNUtils::reorderNodeToOtherParent(nullptr, parent);
    TNUtils::reorderNodeToOtherParent(node, nullptr);
    EXPECT_EQ(node->getParent(), flat);
}

TEST_F(NodeHelpers, ParkingOffScreenPerSide) {
    // Under a parent shifted by (100, 50) and scaled 2, so that the world point is really converted.
    Node* parent = addNode(100, 50, 0, 0);
    parent->setAnchorPoint(Vec2::ZERO);
    parent->setScale(2);
    struct Case {
        _eDirection side;
        float scaleX;
        float width;
        bool xChanges;
        float worldValue;
    };
    const float right = VISIBLE_X + VISIBLE_SIZE;
    // The distance past the edge is the node's scaled size plus 100, where a scale below 1 counts
    // as 1: scale 0.5 gives 200 + 100 = 300, and scale 2 gives 400 + 100 = 500. A width of 4 is
    // replaced by 600, hence 700. The last case passes a value outside the named directions and
    // expects the same result as the bottom side.
    for (const Case& c : {Case{DIRECTION_LEFT, 0.5f, 200, true, VISIBLE_X - 300},
                          Case{DIRECTION_LEFT, 2, 200, true, VISIBLE_X - 500},
                          Case{DIRECTION_LEFT, 1, 4, true, VISIBLE_X - 700},
                          Case{DIRECTION_RIGHT, 1, 200, true, right + 300},
                          Case{DIRECTION_TOP, 1, 200, false, VISIBLE_SIZE + 200 + 100},
                          Case{DIRECTION_BOTTOM, 1, 200, false, -300},
                          Case{static_cast<_eDirection>(7), 1, 200, false, -300}}) {
        SCOPED_TRACE(testing::Message() << c.side << " scale " << c.scaleX << " width " << c.width);
        Node* node = addNode(10, 20, c.width, 200, parent);
        node->setScaleX(c.scaleX);
        node->setOpacity(10);
        node->setVisible(false);
        TNUtils::setNodeOutScreen(node, c.side);
        // The helper stores a position in the parent's space, so it is turned back into a world
        // point before it is compared. Only the axis of the chosen side may change; the other
        // keeps its local 10 or 20.
        const Vec2 world = parent->convertToWorldSpace(node->getPosition());
        if (c.xChanges) {
            EXPECT_FLOAT_EQ(world.x, c.worldValue);
            EXPECT_FLOAT_EQ(node->getPositionY(), 20);
        } else {
            EXPECT_FLOAT_EQ(world.y, c.worldValue);
            EXPECT_FLOAT_EQ(node->getPositionX(), 10);
        }
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_TRUE(node->isVisible());
        node->removeFromParent();
    }
    // The fallback of a narrow node is 600 high as well.
    Node* thin = addNode(10, 20, 2, 50);
    TNUtils::setNodeOutScreen(thin, DIRECTION_TOP);
    // The height of 50 plays no part here: the narrow width of 2 selects the fallback, and 600 +
    // 100 gives the 700 above the visible area.
    EXPECT_FLOAT_EQ(thin->getPositionY(), VISIBLE_SIZE + 700);
}

TEST_F(NodeHelpers, ANewAnchorDoesNotMoveTheNode) {
    Node* parent = addNode(300, 300, 10, 10);
    parent->setScale(1.5f);
    parent->setRotation(30);
    Node* node = addNode(20, 10, 80, 40, parent);
    // Uneven scales, a turned node and a turned parent together make the needed shift differ from
    // a simple offset along the axes.
    node->setScale(2, 0.5f);
    node->setRotation(-15);
    const ScreenPose before = screenPose(node);
    TNUtils::setNodeNewAnchorPoint(node, Vec2(0, 0));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    expectSamePose(screenPose(node), before);
    // Unturned, the position moves by minus half the scaled size.
    Node* plain = addNode(100, 100, 80, 40);
    plain->setScale(2);
    TNUtils::setNodeNewAnchorPoint(plain, Vec2(0, 0));
    // Half of the scaled size is 80 by 40, so (100, 100) becomes (20, 60).
    expectNear(plain->getPosition(), {20, 60});
    // Without a parent there is no outer space to keep the node still in, yet the anchor must
    // still be set.
    Node* loose = Node::create();
    TNUtils::setNodeNewAnchorPoint(loose, Vec2(1, 1));
    EXPECT_EQ(loose->getAnchorPoint(), Vec2(1, 1));
}

TEST_F(NodeHelpers, DragLimitsAreTheVisibleAreaInTheParentsSpace) {
    Node* parent = addNode(100, 50, 0, 0);
    parent->setAnchorPoint(Vec2::ZERO);
    parent->setScale(2);
    KXLayer* layer = KXLayer::create();
    parent->addChild(layer);
    TNUtils::setNodeJustMoveAbleInScreen(layer, false, Vec2(0.5f, 0.5f));
    const engine::Rect& limit = layer->getMoveAbleRect();
    // The visible area starts at (VISIBLE_X, 0) in the world. Taking off the parent's position and
    // dividing by its scale of 2 gives (0 - 50) / 2 = -25 for y, and halves the width and height.
    EXPECT_FLOAT_EQ(limit.origin.x, (VISIBLE_X - 100) / 2);
    EXPECT_FLOAT_EQ(limit.origin.y, -25);
    EXPECT_FLOAT_EQ(limit.size.width, VISIBLE_SIZE / 2);
    EXPECT_FLOAT_EQ(limit.size.height, VISIBLE_SIZE / 2);
    // Nodes without KXBase are left alone.
    TNUtils::setNodeJustMoveAbleInScreen(addNode(0, 0, 1, 1), false, Vec2(0.5f, 0.5f));
}

TEST_F(NodeHelpers, TransparentPointsCountRowsFromTheTop) {
    // 4 x 2: the top row has alpha 5 at x 1 and alpha 4 at x 2; the bottom row is opaque.
    std::vector<std::uint8_t> pixels(4 * 2 * 4, 255);
    // The index is (row * width + x) * 4 bytes, plus 3 for the alpha byte. Alpha 5 and 4 sit on
    // either side of the limit: 4 counts as transparent, 5 does not.
    pixels[(0 * 4 + 1) * 4 + 3] = 5;
    pixels[(0 * 4 + 2) * 4 + 3] = 4;
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 2, engine::Image::PixelFormat_e::RGBA8888, false));
    struct Case {
        Vec2 point;
        bool transparent;
    };
    // Row = height - y, so y 2 is the top row and y 0 is outside.
    for (const Case& c : {Case{{1, 2}, false}, Case{{2, 2}, true}, Case{{2.9f, 1.5f}, true}, Case{{0, 1}, false},
                          Case{{-0.5f, 1}, false}, Case{{-1, 1}, true}, Case{{4, 1}, true}, Case{{1, 0}, true},
                          Case{{1, 2.5f}, false}, Case{{1, 3}, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(TNUtils::isPointTransparentInImage(c.point, image), c.transparent);
    }
}

TEST_F(NodeHelpers, SegmentsAndNodeOverlaps) {
    struct Case {
        Vec2 a1, a2, b1, b2;
        bool crosses;
    };
    // Touching ends and overlapping pieces of one line count as crossing, while parallel lines and
    // separate pieces of one line do not. In the last case the endless lines would meet at (2.5,
    // 2.5), but the second segment starts only at x 5.
    for (const Case& c : {Case{{0, 0}, {10, 10}, {0, 10}, {10, 0}, true}, Case{{0, 0}, {10, 0}, {10, 0}, {20, 5}, true},
                          Case{{0, 0}, {10, 0}, {0, 1}, {10, 1}, false}, Case{{0, 0}, {10, 0}, {5, 0}, {15, 0}, true},
                          Case{{0, 0}, {10, 0}, {11, 0}, {15, 0}, false}, Case{{0, 0}, {4, 4}, {5, 0}, {9, -4}, false}}) {
        EXPECT_EQ(TNUtils::isSegmentIntersect(c.a1, c.a2, c.b1, c.b2), c.crosses)
            << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
    }
    Node* a = addNode(100, 100, 40, 40);
    Node* crossing = addNode(130, 130, 40, 40);
    Node* within = addNode(100, 100, 10, 10);
    Node* apart = addNode(300, 100, 40, 40);
    Node* turned = addNode(145, 100, 40, 40);
    turned->setRotation(45); // its corner reaches x 116.7, past a's edge at 120
    EXPECT_TRUE(TNUtils::isNodeIntersectsAnotherNode(a, crossing));
    // The inner node's edges cross none of the outer one's, so a test of edges alone would miss
    // it. Both argument orders are checked because either node may be the one inside.
    EXPECT_TRUE(TNUtils::isNodeIntersectsAnotherNode(a, within));
    EXPECT_TRUE(TNUtils::isNodeIntersectsAnotherNode(within, a));
    EXPECT_FALSE(TNUtils::isNodeIntersectsAnotherNode(a, apart));
    EXPECT_TRUE(TNUtils::isNodeIntersectsAnotherNode(a, turned));

    // Snapping: a node apart from its target moves to the nearest middle of the target's sides.
    TNUtils::adjustNodePostion(apart, a, engine::Rect());
    // The snap is a timed move, so it needs some frames before the position can be read. The node
    // comes from x 300, so the nearest side of a is its right one, with its middle at 100 + 20 =
    // 120.
    run(0.25f);
    expectNear(apart->getPosition(), {120, 100});
    Node* overlapping = addNode(110, 100, 10, 10);
    TNUtils::adjustNodePostion(overlapping, a, engine::Rect());
    // Nodes that overlap already are left where they are, so no move may have been started.
    EXPECT_EQ(overlapping->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeHelpers, HeadingFollowsTheMoveAndSamplesEveryTwentiethOfASecond) {
    struct Case {
        _eDirection side;
        Vec2 move;
        float rotation;
    };
    // The side says how the node is turned relative to its path, so one move gives different
    // angles: going right is 180 with DIRECTION_RIGHT but 90 with DIRECTION_TOP.
    for (const Case& c : {Case{DIRECTION_LEFT, {0, 100}, -90}, Case{DIRECTION_RIGHT, {100, 0}, 180},
                          Case{DIRECTION_TOP, {100, 0}, 90}, Case{DIRECTION_BOTTOM, {0, -100}, 0}}) {
        SCOPED_TRACE(c.side);
        Node* node = addNode(100, 100, 10, 10);
        node->runAction(engine::MoveBy::create(1, c.move));
        TNUtils::updateAngleWhenMove(node, "fish", c.side, 1);
        run(0.5f);
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3f);
        node->removeFromParent();
    }
    // Duration 1: 21 samples of 0.05 s, so the sampling ends after 1.05 s.
    Node* node = addNode(100, 100, 10, 10);
    TNUtils::updateAngleWhenMove(node, "count", DIRECTION_LEFT, 1);
    // 62 frames make about 1.03 s, just before the last sample, and three more make about 1.08 s,
    // just after it. The action must therefore be present first and gone next.
    step(62, 1.0f / 60);
    EXPECT_NE(node->getActionByTag(TNUtils::ANGLE_ACTION_TAG), nullptr);
    step(3, 1.0f / 60);
    EXPECT_EQ(node->getActionByTag(TNUtils::ANGLE_ACTION_TAG), nullptr);
}

TEST_F(NodeHelpers, ChildCallbacksRunOverAHeldCopyOfTheList) {
    Node* parent = addNode(0, 0, 10, 10);
    for (int i = 0; i < 3; ++i) addNode(0, 0, 1, 1, parent)->setTag(i);
    std::vector<int> seen;
    TNUtils::makeNodeChildrenPerformCallback(parent, [&](Node* child) {
        seen.push_back(child->getTag());
        // The first callback empties the parent, yet all three tags must be seen. The helper
        // therefore has to keep the children alive as well as copy the list, or the later getTag
        // calls would read freed nodes.
        parent->removeAllChildren();
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // An empty function must not be called, since calling an empty std::function throws.
    TNUtils::makeNodeChildrenPerformCallback(parent, {});
}

class SkeletonQueue : public NodeHelpersFixture {
protected:
    void TearDown() override {
        NodeHelpersFixture::TearDown();
        // The cache is shared by the whole process, so it is emptied here and a later test loads
        // its skeleton data afresh.
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    }
};

TEST_F(SkeletonQueue, EachQueuedAnimationStartsWhenTheOneBeforeEnds) {
    KXSkeletonAnimation* skeleton =
        KXSkeletonAnimation::createWithFile(std::string(TEST_SOURCE_DIR) + "/game/common/data/hitbox");
    ASSERT_NE(skeleton, nullptr);
    m_scene->addChild(skeleton);
    // 0.5 + 1 + 0.25: the third starts at 1.5 s, not at 0.5 + 1.5.
    const float total = TNUtils::playSkeletonAnimationQueue(skeleton, false, {"short", nullptr, "missing", "long", "tiny"});
    EXPECT_FLOAT_EQ(total, 1.75f);
    std::vector<std::string> seen;
    std::string last;
    for (int frame = 0; frame < 120; ++frame) {
        step(1, 1.0f / 60);
        const std::string now = skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimation()->getName() : "";
        // An entry is made only when the name on track 0 changes, with frames counted from 1. At
        // 60 frames a second, 0.5 s puts the start of "long" at about frame 31 and 1.5 s puts
        // "tiny" at about frame 91; one frame of rounding is allowed.
        if (now != last) seen.push_back(now + "@" + std::to_string(frame + 1));
        last = now;
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "short@1");
    EXPECT_EQ(seen[1].substr(0, 5), "long@");
    EXPECT_NEAR(std::stoi(seen[1].substr(5)), 31, 1);
    EXPECT_EQ(seen[2].substr(0, 5), "tiny@");
    EXPECT_NEAR(std::stoi(seen[2].substr(5)), 91, 1);
    EXPECT_FLOAT_EQ(TNUtils::playSkeletonAnimationQueue(skeleton, true, {"tiny"}), 0.25f);
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());

    // The point test of a slot's box goes through world space.
    skeleton->setPosition(100, 0);
    skeleton->update(0);
    EXPECT_TRUE(TNUtils::isPointInSkeletonBoundbox({120, 10}, skeleton, "box"));
    EXPECT_FALSE(TNUtils::isPointInSkeletonBoundbox({20, 10}, skeleton, "box"));
    EXPECT_FALSE(TNUtils::isPointInSkeletonBoundbox({120, 10}, skeleton, "empty"));
}

} // namespace
} // namespace services_test
