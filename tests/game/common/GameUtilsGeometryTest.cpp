/*
 * Checks the hit tests, collision rectangles and point helpers of GameUtils on small node trees
 * whose world positions can be worked out by hand. A node is placed by its middle, and parents
 * that are moved or scaled make it visible whether a helper measures in parent, world or node
 * space. Limits are tested from both sides, with one value on the edge and one just past it,
 * because some helpers include the edge and others do not. The skeleton case is the one that loads
 * data from a file, and it empties the shared skeleton cache before and after its work.
 */
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "game/common/helpers/GameUtils.h"
#include "tests/game/common/NodeHelpersFixture.h"

#include <string>

namespace services_test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

using GeometryTests = NodeHelpersFixture;

// The point is in world space, so callers have to add the offset of the node's parent themselves.
engine::Touch touchAt(const Vec2& p) { return engine::Touch(1, p, p); }

std::string hitboxPath() { return std::string(TEST_SOURCE_DIR) + "/game/common/data/hitbox"; }

TEST_F(GeometryTests, PointAndTouchInNodeIncludeEveryEdge) {
    // A 100 x 50 box from (100, 100), inside a parent moved by (1000, 0).
    Node* parent = addNode(1000, 0, 0, 0);
    parent->setAnchorPoint(Vec2::ZERO);
    Node* node = addNode(150, 125, 100, 50, parent);
    struct Case {
        Vec2 point; // parent space
        bool inside;
    };
    // Points on the right edge, the top edge and the corners are inside; a step of 0.01 past an
    // edge is outside.
    for (const Case& c : {Case{{100, 100}, true}, Case{{200, 150}, true}, Case{{200, 125}, true}, Case{{150, 150}, true},
                          Case{{200.01f, 125}, false}, Case{{150, 150.01f}, false}, Case{{99.99f, 100}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(GameUtils::isPointInsideNode(c.point, node), c.inside);
        // isPointInsideNode takes the point in the parent's space, while both touch helpers work
        // from world space. The parent's offset of 1000 is added so that both mean the same place.
        engine::Touch touch = touchAt(c.point + Vec2(1000, 0));
        EXPECT_EQ(GameUtils::isTouchInsideNode(&touch, node), c.inside);
        EXPECT_EQ(GameUtils::TouchInNode(node, &touch), c.inside);
    }
    // The radius form also asks for closeness to the content's centre (node space).
    engine::Touch corner = touchAt({1100, 100});
    // The touch is at the node's corner, (0, 0) in node space, and the centre is at (50, 25). The
    // distance is the root of 3125, about 55.9, so a radius of 55 fails and 56 passes, although
    // the corner itself lies inside the box.
    EXPECT_FALSE(GameUtils::isTouchInsideNode(&corner, node, 55.0f, Size(1, 1)));
    EXPECT_TRUE(GameUtils::isTouchInsideNode(&corner, node, 56.0f, Size(1, 1)));
    EXPECT_FALSE(GameUtils::isPointInsideNode({0, 0}, nullptr));
}

TEST_F(GeometryTests, CircleAndDistanceTestsDrawTheirEdgesAsThePartSays) {
    Node* parent = addNode(10, 20, 0, 0);
    parent->setAnchorPoint(Vec2::ZERO);
    Node* node = addNode(30, 40, 10, 10, parent); // world (40, 60)
    // (43, 64) lies 3 and 4 away from (40, 60), so the distance is exactly 5 and the circle
    // includes its edge.
    EXPECT_TRUE(GameUtils::isPointInsideCircle({43, 64}, node, 5));
    EXPECT_FALSE(GameUtils::isPointInsideCircle({43, 64}, node, 4.99f));
    // A negative radius must fail even at the centre. Comparing squares alone would let it
    // through, since 0 is less than 1.
    EXPECT_FALSE(GameUtils::isPointInsideCircle({40, 60}, node, -1));
    EXPECT_TRUE(GameUtils::isPointInsideCircle({40, 60}, node, 0));
    EXPECT_FALSE(GameUtils::isPointInsideCircle({40, 60}, nullptr, 10));
    engine::Touch touch = touchAt({40, 75});
    EXPECT_TRUE(GameUtils::isTouchInsideCircle(&touch, node, 15));
    // The touch is 15 above the centre in world space, so a radius of 14 misses it.
    EXPECT_FALSE(GameUtils::isTouchInsideCircle(&touch, node, 14));

    EXPECT_TRUE(GameUtils::isPointInOtherPointCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(GameUtils::isPointInOtherPointCircle({0, 0}, {0, 0}, -0.5f));
    EXPECT_TRUE(GameUtils::isPointCloseToPoint({3, 4}, {0, 0}, 5));
    EXPECT_TRUE(GameUtils::isOneCollideWithOne(Vec2(3, 4), Vec2(0, 0), 5.0f));
    EXPECT_FALSE(GameUtils::isOneCollideWithOne(Vec2(3, 4), Vec2(0, 0), 4.9f));

    // Closeness of nodes is strict, measured in a's parent space.
    Node* other = addNode(40, 110, 10, 10); // world (40, 110): 50 from node
    // The distance is 110 - 60 = 50, and here a distance equal to the limit does not count, unlike
    // in the circle tests above.
    EXPECT_FALSE(GameUtils::isNodeCloseToOtherNode(node, other, 50));
    EXPECT_TRUE(GameUtils::isNodeCloseToOtherNode(node, other, 50.01f));
    // The result is the squared distance, 50 × 50 = 2500, although the limit is given as a plain
    // distance. A node that is not close enough gives -1.
    EXPECT_FLOAT_EQ(GameUtils::getNodeCloseToOtherNode(node, other, 51), 2500);
    EXPECT_FLOAT_EQ(GameUtils::getNodeCloseToOtherNode(node, other, 50), -1);
}

TEST_F(GeometryTests, CollideRectsScaleAboutTheCentreAndConvertOnlyTheOrigin) {
    Node* plain = addNode(100, 100, 80, 40); // box (60, 80, 80, 40)
    expectNear(GameUtils::getCollideRectInNode(plain, nullptr).origin, {60, 80});
    // Both sides are halved about the centre: the box (60, 80, 80, 40) becomes (80, 90, 40, 20),
    // and its middle stays at (100, 100).
    const Rect half = GameUtils::getCollideRectInNode(plain, nullptr, Size(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(half.size.width, 40);
    EXPECT_FLOAT_EQ(half.size.height, 20);
    EXPECT_FLOAT_EQ(half.getMidX(), 100);
    EXPECT_FLOAT_EQ(half.getMidY(), 100);
    // A scaled space: the origin moves into it, the size stays in world units.
    Node* space = addNode(50, 50, 0, 0);
    space->setAnchorPoint(Vec2::ZERO);
    space->setScale(2);
    const Rect inSpace = GameUtils::getCollideRectInNode(plain, space);
    // The origin (60, 80) is (10, 30) away from the space's origin and is halved by its scale of
    // 2, which gives (5, 15). The width remains 80, so the rectangle mixes two units when the
    // space is scaled.
    expectNear(inSpace.origin, {5, 15});
    EXPECT_FLOAT_EQ(inSpace.size.width, 80);
    // Without a node the result is an empty rectangle and not a failure.
    EXPECT_EQ(GameUtils::getCollideRectInNode(nullptr, space), Rect::ZERO);

    // A framework sprite uses its content rectangle in world space; a rotated one differs from its box.
    KXSprite* sprite = KXSprite::create();
    sprite->setContentSize(Size(100, 20));
    sprite->setPosition(300, 300);
    m_scene->addChild(sprite);
    EXPECT_EQ(GameUtils::getCollideRectInNode(sprite, nullptr), sprite->getContentRectInWorld());

    // Inside and overlap tests stand on these rectangles.
    Node* inside = addNode(130, 110, 1, 1);
    Node* outside = addNode(141, 100, 1, 1);
    // The box of "plain" ends at x = 140, which puts 130 inside and 141 outside. Halved, it covers
    // x from 80 to 120, so the same inner node is then outside.
    EXPECT_TRUE(GameUtils::isNodeInsideOtherNode(inside, plain));
    EXPECT_FALSE(GameUtils::isNodeInsideOtherNode(outside, plain));
    EXPECT_FALSE(GameUtils::isNodeInsideOtherNode(inside, plain, Size(0.5f, 0.5f)));
    Node* touching = addNode(180, 100, 80, 40); // box from x 140: shares the edge
    EXPECT_TRUE(GameUtils::isNodeIntersectOtherNode(plain, touching));
    // At 0.9 of its width the first box is 72 wide and ends at x = 136, which leaves a gap before
    // 140.
    EXPECT_FALSE(GameUtils::isNodeIntersectOtherNode(plain, touching, Size(0.9f, 1), Size(1, 1)));
    EXPECT_TRUE(GameUtils::isNodeIntersectOtherNode2(plain, touching));
    EXPECT_FALSE(GameUtils::isCollideForRotateRect(plain, plain));
}

TEST_F(GeometryTests, TheDebugLayerIsMadeOnceInTheSpaceAndNotWithoutOne) {
    Node* node = addNode(100, 100, 80, 40);
    m_scene->setTag(7);
    engine::LayerColor* first = GameUtils::createLayerColor(node, nullptr);
    ASSERT_NE(first, nullptr);
    // The layer's tag is 100000 plus the tag of the space, here 100000 + 7. As no space was given,
    // the node's parent takes that part.
    EXPECT_EQ(m_scene->getChildByTag(100007), first);
    EXPECT_EQ(first->getLocalZOrder(), 99999);
    EXPECT_EQ(first->getOpacity(), 50);
    node->setPosition(200, 200);
    // The layer is found again by its tag and moved instead of being added twice: the node's
    // middle (200, 200) less half of 80 × 40 gives (160, 180).
    EXPECT_EQ(GameUtils::createLayerColor(node, nullptr), first);
    expectNear(first->getPosition(), {160, 180});
    EXPECT_FLOAT_EQ(first->getContentSize().width, 80);
    // Without a parent and without a space there is nowhere to put it.
    Node* loose = Node::create();
    EXPECT_EQ(GameUtils::createLayerColor(loose, nullptr), nullptr);
}

TEST_F(GeometryTests, NamedPointsOfTheWorldBox) {
    Node* parent = addNode(100, 0, 0, 0);
    parent->setAnchorPoint(Vec2::ZERO);
    Node* node = addNode(50, 50, 20, 10, parent); // world box (140, 45) to (160, 55)
    struct Case {
        int kind;
        Vec2 point;
    };
    // Kind 0 is the centre, 1 to 4 are the middles of the left, top, right and bottom edges, and 5
    // to 8 are the corners clockwise from the top left. Other kinds, such as 9 and -1, fall back
    // to the centre.
    for (const Case& c : {Case{0, {150, 50}}, Case{1, {140, 50}}, Case{2, {150, 55}}, Case{3, {160, 50}},
                          Case{4, {150, 45}}, Case{5, {140, 55}}, Case{6, {160, 55}}, Case{7, {160, 45}},
                          Case{8, {140, 45}}, Case{9, {150, 50}}, Case{-1, {150, 50}}}) {
        SCOPED_TRACE(c.kind);
        expectNear(GameUtils::getPositionWorld(node, c.kind), c.point);
    }
    Node* far = addNode(190, 80, 20, 10);
    // Measured in world space: from (150, 50) to (190, 80) is 40 across and 30 up, so 50. A
    // distance equal to the limit counts as a collision in the next check.
    EXPECT_FLOAT_EQ(GameUtils::GetDistance(node, far), 50);
    EXPECT_TRUE(GameUtils::isOneCollideWithAnotherOne(node, far, 50));
    EXPECT_FALSE(GameUtils::isOneCollideWithAnotherOne(node, far, 49.9f));

    Vec2 out;
    // The first point is turned about the second. A positive angle in degrees turns
    // counter-clockwise, so (1, 0) goes to (0, 1).
    GameUtils::GetRotatePos({1, 0}, {0, 0}, 90, out);
    expectNear(out, {0, 1}, 1e-6f);
    GameUtils::GetRotatePos({3, 2}, {2, 2}, 180, out);
    // The point lies 1 to the right of its pivot and ends 1 to the left, at x = 1. The tolerance
    // allows for rounding in float sine and cosine.
    expectNear(out, {1, 2}, 1e-5f);
}

TEST_F(GeometryTests, TheCollideFamilyOfWorldBoxes) {
    Node* a = addNode(100, 100, 20, 20); // box (90, 90) to (110, 110)
    Node* b = addNode(125, 100, 20, 20); // box (115, 90) to (135, 110)
    // The calls run while the list is being built, so all results exist before the first one is
    // compared.
    struct Case {
        const char* what;
        bool expected;
        bool actual;
    };
    // A zero offset. Moving a by 5 brings the centres from 25 to 20 apart, which equals the two
    // half widths of 10 and counts as a hit.
    const Vec2 none;
    // Moving b by -5 puts its left edge at 110, on a's right edge. Widening b by 10 extends it
    // only to the right, since its left edge stays at 115. The area around the point (112, 100)
    // uses half sizes: 2 reaches x = 110 and 1.9 stops at 110.1. Moving a by 2 takes its right
    // edge to 112, while widening it by 1 takes it only to 111.
    for (const Case& c : {
             Case{"centres 25 apart", false, GameUtils::isOneCollideWithOne(a, b, true, none, none)},
             Case{"centres moved 20 apart", true, GameUtils::isOneCollideWithOne(a, b, true, Vec2(5, 0), none)},
             Case{"boxes apart", false, GameUtils::isOneCollideWithOne(a, b, false, none, none)},
             Case{"b moved onto a's edge", true, GameUtils::isOneCollideWithOne(a, b, -5.0f, 0.0f, 0.0f, 0.0f)},
             Case{"b grown does not reach left", false, GameUtils::isOneCollideWithOne(a, b, 0.0f, 0.0f, 10.0f, 0.0f)},
             Case{"point on the edge", true, GameUtils::isOneCollideWithOne(Vec2(110, 110), a, false, 0.0f, 0.0f)},
             Case{"point outside", false, GameUtils::isOneCollideWithOne(Vec2(112, 100), a, false, 0.0f, 0.0f)},
             Case{"area around the point", true, GameUtils::isOneCollideWithOne(Vec2(112, 100), a, true, 2.0f, 2.0f)},
             Case{"area too small", false, GameUtils::isOneCollideWithOne(Vec2(112, 100), a, true, 1.9f, 1.9f)},
             Case{"point in the moved box", true,
                  GameUtils::isOneCollideWithOne(Vec2(112, 100), a, 2.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f)},
             Case{"point beyond the grown box", false,
                  GameUtils::isOneCollideWithOne(Vec2(112, 100), a, 0.0f, 0.0f, 1.0f, 0.0f, false, 0.0f, 0.0f)},
         }) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST_F(GeometryTests, SkeletonSlotTestsUseTheBoundingBoxOfTheCurrentAttachment) {
    // The cache is shared by the whole process, so it is emptied to have this file's data loaded
    // afresh.
    KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    KXSkeletonAnimation* skeleton = KXSkeletonAnimation::createWithFile(hitboxPath());
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(200, 300);
    m_scene->addChild(skeleton);
    skeleton->update(0);
    // The box covers (10, 0) to (30, 20) of the skeleton's space.
    EXPECT_TRUE(GameUtils::isClickInSkeleton(skeleton, {20, 10}, "box"));
    EXPECT_TRUE(GameUtils::isClickInSkeleton(skeleton, {11, 1}, "box"));
    EXPECT_FALSE(GameUtils::isClickInSkeleton(skeleton, {31, 10}, "box"));
    // isClickInSkeleton takes a point in the skeleton's own space, and this helper takes a world
    // point: (220, 310) less the position (200, 300) is again (20, 10).
    EXPECT_TRUE(GameUtils::isTouchInSkeletonBox(skeleton, {220, 310}, "box"));
    EXPECT_FALSE(GameUtils::isTouchInSkeletonBox(skeleton, {20, 10}, "box"));
    // For these three slot names both helpers must answer false, including the name that the
    // skeleton does not have.
    for (const char* slot : {"empty", "torso", "missing"}) {
        EXPECT_FALSE(GameUtils::isClickInSkeleton(skeleton, {20, 10}, slot)) << slot;
        EXPECT_FALSE(GameUtils::isTouchInSkeletonBox(skeleton, {220, 310}, slot)) << slot;
    }
    // The skeleton leaves the scene and one step runs before the cache is emptied, so that its
    // data is not dropped while it is still in use.
    skeleton->removeFromParent();
    step(1, 0);
    KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

} // namespace
} // namespace services_test
