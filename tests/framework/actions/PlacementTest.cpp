/*
 * Checks how a node reads or takes its placement relative to another node, and how a node follows
 * another one frame by frame. The placement tests build parents with known transforms and compare
 * results in world space or against hand-computed values. The follow tests bind a follower to a
 * node under a different parent, advance frames with step(), and compare with a position
 * recomputed from the live nodes. Several of them also check reference counts and destruction,
 * because the binding holds a reference to the followed node and needs a frame to give it up.
 */
#include "tests/framework/actions/ActionFixture.h"

#include "engine/actions/interval/MoveBy.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

namespace actions_test {
namespace {

// Compares per axis with a tolerance, since a trip through a parent transform and its inverse does
// not return exact floats.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class KXBasePlacement : public ActionFixture {
protected:
    engine::Node* parentAt(float x, float y, float scale, float rotation = 0) {
        engine::Node* parent = add(engine::Node::create());
        parent->setPosition(x, y);
        parent->setScale(scale);
        parent->setRotation(rotation);
        return parent;
    }
};

TEST_F(KXBasePlacement, WorldPositionThroughTheParent) {
    TestKXNode* node = TestKXNode::create();
    node->setPosition(10, 0);
    EXPECT_EQ(node->getPositionWorld(), engine::Vec2(10, 0));
    // Without a parent the world setter does nothing, so the position stays (10, 0).
    node->setPositionWorld(engine::Vec2(50, 50));
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 0));
    parentAt(100, 100, 2)->addChild(node);
    // The local x of 10 is doubled and moved by the parent: 100 + 2 * 10 = 120.
    EXPECT_EQ(node->getPositionWorld(), engine::Vec2(120, 100));

    const struct {
        // No scale is 0, so each parent transform can be inverted. For the second entry the world
        // point (33, -71) becomes local (73 / 2, -96 / 0.5) = (36.5, -192).
        float scaleX, scaleY, rotation, skew;
    } parents[] = {{1, 1, 0, 0}, {2, 0.5f, 0, 0}, {-1.5f, 3, 37, 0}, {0.7f, 0.7f, -120, 15}};
    for (const auto& p : parents) {
        SCOPED_TRACE(p.rotation);
        engine::Node* parent = parentAt(-40, 25, 1, p.rotation);
        parent->setScaleX(p.scaleX);
        parent->setScaleY(p.scaleY);
        parent->setSkewX(p.skew);
        TestKXNode* child = TestKXNode::create();
        parent->addChild(child);
        child->setPositionWorld(engine::Vec2(33, -71));
        expectNear(child->getPositionWorld(), engine::Vec2(33, -71));
    }
}

TEST_F(KXBasePlacement, ScaleRotationAndPositionRelativeToAnotherNode) {
    engine::Node* half = parentAt(0, 0, 0.5f, 10);
    TestKXNode* node = TestKXNode::create();
    node->setScale(3);
    node->setRotation(5);
    node->setPosition(20, 0);
    half->addChild(node);
    engine::Node* other = parentAt(40, 60, 1, 30);
    engine::Node* inner = engine::Node::create();
    // Skewing one axis only makes the two world rotations of inner differ: 30 on X and 30 + 12 =
    // 42 on Y.
    inner->setRotationSkewY(12);
    inner->setPosition(10, 10);
    other->addChild(inner);

    // "From" gives the value this node needs in its own parent to match the other: 1 / 0.5 = 2.
    // "In" gives this node's world value as seen from the other: 3 * 0.5 / 1 = 1.5.
    EXPECT_EQ(node->getScaleFromNode(other), engine::Vec2(2, 2));
    EXPECT_EQ(node->getScaleInNode(other), engine::Vec2(1.5f, 1.5f));
    EXPECT_FLOAT_EQ(node->getRotationFromNode(inner), 20);
    // The parent's 10 degrees are taken off each axis: 30 - 10 = 20 and 42 - 10 = 32.
    EXPECT_EQ(node->getRotationFromNodeXY(inner), engine::Vec2(20, 32));
    EXPECT_FLOAT_EQ(node->getRotationInNode(other), -15);
    // The node's world rotation is 10 + 5 = 15, so the axes give 15 - 30 = -15 and 15 - 42 = -27.
    EXPECT_EQ(node->getRotationInNodeXY(inner), engine::Vec2(-15, -27));

    // Over another node: its world position, expressed in this node's parent.
    const engine::Vec2 innerWorld = other->convertToWorldSpace(inner->getPosition());
    expectNear(half->convertToWorldSpace(node->getPositionFromNode(inner)), innerWorld);
    node->setPositionFromNode(inner);
    expectNear(node->getPositionWorld(), innerWorld);
    expectNear(other->convertToWorldSpace(node->getPositionInNode(other)), innerWorld);
    // A node without a parent is not placed anywhere: nothing moves.
    engine::Node* loose = engine::Node::create();
    loose->setPosition(-300, -300);
    node->setPositionFromNode(loose);
    expectNear(node->getPositionWorld(), innerWorld);
}

// Puts follower and followed under parents of different position and scale, so copying local
// coordinates would give a wrong result.
class KXBaseFollow : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        m_followedParent = parentAt(100, 0, 2);
        m_followed = TestKXNode::create();
        m_followed->setPosition(10, 10);
        m_followedParent->addChild(m_followed);
        m_followerParent = parentAt(0, 50, 0.5f);
        m_follower = TestKXNode::create();
        m_followerParent->addChild(m_follower);
    }
    engine::Node* parentAt(float x, float y, float scale) {
        engine::Node* parent = add(engine::Node::create());
        parent->setPosition(x, y);
        parent->setScale(scale);
        return parent;
    }
    // Where the follower should be: over the followed node, plus the offset in its parent.
    engine::Vec2 expected(const engine::Vec2& offset) const {
        // Reads the current transforms, so call it after the step being checked. With the initial
        // setup the followed node is at world (120, 20), which is (120 / 0.5, (20 - 50) / 0.5) =
        // (240, -60) for the follower, before the offset.
        return m_followerParent->convertToNodeSpace(m_followedParent->convertToWorldSpace(m_followed->getPosition())) +
               offset;
    }
    engine::Scheduler* scheduler() const { return m_follower->getScheduler(); }

    engine::Node* m_followedParent = nullptr;
    TestKXNode* m_followed = nullptr;
    engine::Node* m_followerParent = nullptr;
    TestKXNode* m_follower = nullptr;
};

TEST_F(KXBaseFollow, TracksEveryFrameWithOrWithoutScaleAndRotation) {
    m_follower->setScale(0.3f);
    m_follower->followNode(m_followed, engine::Vec2(5, -5), false, false);
    // The update is registered under the KXBase pointer, whose address may differ from that of the
    // whole object, hence the cast.
    EXPECT_TRUE(scheduler()->hasUpdate(static_cast<KXBase*>(m_follower)));
    m_followed->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 30)));
    for (int frame = 0; frame < 30; ++frame) {
        step();
        // The target is already at this frame's position, so the follow update has to run after
        // the action; trailing by one frame would fail here.
        expectNear(m_follower->getPosition(), expected(engine::Vec2(5, -5)));
    }
    EXPECT_FLOAT_EQ(m_follower->getScaleX(), 0.3f);

    m_followed->setScale(1.5f);
    m_followed->setRotationSkewX(20);
    m_followed->setRotationSkewY(25);
    // Following the same node again replaces the offset and the two flags of the running binding.
    m_follower->followNode(m_followed, engine::Vec2::ZERO, true, true);
    step();
    // As large as the followed node (world scale 3) in a parent of 0.5, and turned the same.
    EXPECT_FLOAT_EQ(m_follower->getScaleX(), 6);
    EXPECT_FLOAT_EQ(m_follower->getScaleY(), 6);
    EXPECT_FLOAT_EQ(m_follower->getRotationSkewX(), 20);
    EXPECT_FLOAT_EQ(m_follower->getRotationSkewY(), 25);
    expectNear(m_follower->getPosition(), expected(engine::Vec2::ZERO));
}

TEST_F(KXBaseFollow, SwitchingTargetsKeepsOneRegistrationAndNullEndsIt) {
    TestKXNode* second = TestKXNode::create();
    second->setPosition(-30, 0);
    m_followedParent->addChild(second);
    m_follower->followNode(m_followed);
    m_follower->followNode(second, engine::Vec2(1, 1));
    EXPECT_EQ(m_follower->getFollowingNode(), second);
    step();
    // World (100 - 2 * 30, 0) = (40, 0) is (80, -100) in the follower's parent, and the offset
    // makes it (81, -99).
    expectNear(m_follower->getPosition(),
               m_followerParent->convertToNodeSpace(m_followedParent->convertToWorldSpace(engine::Vec2(-30, 0))) +
                   engine::Vec2(1, 1));
    m_follower->followNode(nullptr);
    EXPECT_FALSE(scheduler()->hasUpdate(static_cast<KXBase*>(m_follower)));
    EXPECT_EQ(m_follower->getFollowingNode(), nullptr);
    const engine::Vec2 left = m_follower->getPosition();
    second->setPosition(500, 500);
    step();
    EXPECT_EQ(m_follower->getPosition(), left);
}

TEST_F(KXBaseFollow, PausesWhileEitherIsOffStageAndResumes) {
    m_follower->followNode(m_followed);
    step();
    // The parent's reference goes with the removal, so this one keeps the follower alive until it
    // is added again.
    m_follower->retain();
    m_follower->removeFromParentAndCleanup(false);
    const engine::Vec2 left = m_follower->getPosition();
    m_followed->setPosition(70, 70);
    step(3);
    EXPECT_EQ(m_follower->getPosition(), left);
    m_followerParent->addChild(m_follower);
    m_follower->release();
    step();
    // One frame is enough to catch up with the move made while the follower was away.
    expectNear(m_follower->getPosition(), expected(engine::Vec2::ZERO));
    EXPECT_EQ(m_follower->getFollowingNode(), m_followed);
}

TEST_F(KXBaseFollow, AFollowedNodeThatGoesEndsTheBindingInsteadOfBeingReached) {
    // The same follower is bound again in the second pass, so the first pass must leave it able to
    // register anew.
    for (bool followerOnStage : {true, false}) {
        SCOPED_TRACE(followerOnStage);
        TestKXNode* followed = TestKXNode::create();
        bool destroyed = false;
        followed->destroyed = &destroyed;
        m_followedParent->addChild(followed);
        m_follower->followNode(followed, engine::Vec2::ZERO, true, true);
        step();
        m_follower->retain();
        if (!followerOnStage) m_follower->removeFromParentAndCleanup(false);
        const engine::Vec2 left = m_follower->getPosition();

        // Nothing else holds it now: it goes at the binding's next frame, and the binding with it.
        followed->removeFromParent();
        // In the second pass the follower is off stage: it must not move, yet the binding still
        // has to let go.
        step();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(m_follower->getFollowingNode(), nullptr);
        EXPECT_FALSE(m_follower->isFollowRegistered());
        EXPECT_FALSE(scheduler()->hasUpdate(static_cast<KXBase*>(m_follower)));
        step(2);
        EXPECT_EQ(m_follower->getPosition(), left);
        if (!followerOnStage) m_followerParent->addChild(m_follower);
        m_follower->release();
    }
}

TEST_F(KXBaseFollow, AFollowedNodeStillHeldElsewhereStays) {
    m_follower->followNode(m_followed);
    // This extra reference tells the binding that it is not the last holder, so it waits for the
    // node to return.
    m_followed->retain();
    m_followed->removeFromParent();
    step(2);
    EXPECT_EQ(m_follower->getFollowingNode(), m_followed);
    m_followedParent->addChild(m_followed);
    m_followed->release();
    m_followed->setPosition(-5, 3);
    step();
    expectNear(m_follower->getPosition(), expected(engine::Vec2::ZERO));
}

TEST_F(KXBaseFollow, AFollowerThatGoesUnregistersAndLetsGo) {
    // Lets the autorelease reference from create() go first, so the count below changes only
    // through the binding.
    step();
    const unsigned held = m_followed->getReferenceCount();
    bool destroyed = false;
    m_follower->destroyed = &destroyed;
    // Taken while the follower lives; afterwards the pointer serves only as a lookup key and is
    // not dereferenced.
    KXBase* base = m_follower;
    engine::Scheduler* frames = scheduler();
    m_follower->followNode(m_followed);
    EXPECT_EQ(m_followed->getReferenceCount(), held + 1);
    m_follower->removeFromParent();
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(frames->hasUpdate(base));
    EXPECT_EQ(m_followed->getReferenceCount(), held);
    // An update left in the scheduler would now run on a destroyed follower.
    step(2);
}

// The two hold each other: the followed node owns the follower as its child, and the binding
// retains the followed node. The follower's update has to break this cycle, which destroys the
// follower too.
TEST_F(KXBaseFollow, AFollowerInsideTheNodeItFollowsGoesWithIt) {
    bool followedGone = false, followerGone = false;
    TestKXNode* followed = TestKXNode::create();
    followed->destroyed = &followedGone;
    TestKXNode* follower = TestKXNode::create();
    follower->destroyed = &followerGone;
    followed->addChild(follower);
    add(followed);
    follower->followNode(followed, engine::Vec2(3, 3));
    step(2);
    followed->removeFromParent();
    step();
    EXPECT_TRUE(followedGone);
    EXPECT_TRUE(followerGone);
    step(2);
}

} // namespace
} // namespace actions_test
