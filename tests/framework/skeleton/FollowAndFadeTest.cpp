#include "engine/base/AutoreleasePool.h"
#include "tests/framework/skeleton/PuppetFixture.h"

namespace kxskeleton_test {
namespace {

using FollowTest = PuppetFixture;
using FadeTest = PuppetFixture;

// A node that says when it goes.
class WatchedNode : public engine::Node {
public:
    static WatchedNode* create(bool* gone) {
        auto* node = new WatchedNode();
        node->init();
        node->m_gone = gone;
        node->autorelease();
        return node;
    }
    ~WatchedNode() override {
        if (m_gone) *m_gone = true;
    }

private:
    bool* m_gone = nullptr;
};

void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(FollowTest, ABoundNodeFollowsItsBoneIntoItsOwnParentsSpace) {
    KXSkeletonAnimation* puppet = addPuppet();
    ASSERT_NE(puppet, nullptr);
    puppet->setPosition(10, 5);
    engine::Node* holder = engine::Node::create();
    holder->setPosition(3, 4);
    m_scene->addChild(holder);
    engine::Node* follower = engine::Node::create();
    holder->addChild(follower);

    EXPECT_FALSE(puppet->bindNodeToBone(follower, "missing"));
    ASSERT_TRUE(puppet->bindNodeToBone(follower, "arm", engine::Vec2(1, 2)));
    step(1);
    // arm (24, 16) + offset, in the scene, then in the holder.
    expectNear(follower->getPosition(), engine::Vec2(24 + 1 + 10 - 3, 16 + 2 + 5 - 4), "still");
    ASSERT_NE(puppet->playAnimation("jump", false), nullptr);
    step(31);
    expectNear(follower->getPosition(), engine::Vec2(32, 29), "jumped");

    // On a slot attachment: the attachment's point on the bone.
    engine::Node* onFist = engine::Node::create();
    holder->addChild(onFist);
    EXPECT_FALSE(puppet->bindNodeToSlotAttachment(onFist, "badge", "", true, false, engine::Vec2::ZERO, 0, 1));
    ASSERT_TRUE(puppet->bindNodeToSlotAttachment(onFist, "hand", "fist", true, true));
    step(1);
    expectNear(onFist->getPosition(), engine::Vec2(24 + 2 + 10 - 3, 26 + 1 + 5 - 4), "fist");
    EXPECT_NEAR(onFist->getRotation(), -90, 1e-3);
    EXPECT_NEAR(onFist->getScaleX(), 2, 1e-4);
    EXPECT_NEAR(onFist->getScaleY(), 1, 1e-4);

    puppet->removeBindNode(follower);
    follower->setPosition(0, 0);
    step(1);
    EXPECT_EQ(follower->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(puppet->getBindNodeCount(), 1u);
}

// Rotation: minus the bone's (and the root's) world angle plus the offset, plus the angles of the
// skeleton node's own chain, minus those of the bound node's ancestors. Scale likewise, times the factor.
TEST_F(FollowTest, RotationAndScaleFollowThroughBothChainsOfAncestors) {
    engine::Node* turned = engine::Node::create();
    turned->setRotation(15);
    turned->setScale(2);
    m_scene->addChild(turned);
    KXSkeletonAnimation* puppet = addPuppet(turned);
    ASSERT_NE(puppet, nullptr);
    puppet->setRotation(30);
    engine::Node* holder = engine::Node::create();
    holder->setRotation(10);
    holder->setScale(0.5f);
    m_scene->addChild(holder);
    engine::Node* follower = engine::Node::create();
    holder->addChild(follower);
    ASSERT_TRUE(puppet->bindNodeToBone(follower, "arm", engine::Vec2::ZERO, true, 5, true, 1.5f));

    step(1);
    EXPECT_NEAR(follower->getRotation(), 0 + 5 + 45 - 10, 1e-3);
    EXPECT_NEAR(follower->getScaleX(), 1 * 2 / 0.5f * 1.5f, 1e-4);
    // The node sits on the bone in world space.
    const engine::Vec2 world = follower->getParent()->convertToWorldSpace(follower->getPosition());
    expectNear(world, puppet->getBoneWorldPosition("arm"), "world");

    ASSERT_NE(puppet->playAnimation("wave", false), nullptr);
    step(30);
    EXPECT_NEAR(follower->getRotation(), -45 + 5 + 45 - 10, 0.5);
}

// A node without parent is left alone until it has one; a node whose owner let go of it is dropped (and
// goes), never touched again.
TEST_F(FollowTest, ParentlessNodesWaitAndAbandonedNodesAreDropped) {
    KXSkeletonAnimation* puppet = addPuppet();
    ASSERT_NE(puppet, nullptr);
    engine::Node* waiting = engine::Node::create();
    waiting->retain();
    bool gone = false;
    WatchedNode* watched = WatchedNode::create(&gone);
    m_scene->addChild(watched);
    ASSERT_TRUE(puppet->bindNodeToBone(waiting, "body"));
    ASSERT_TRUE(puppet->bindNodeToBone(watched, "body"));
    EXPECT_FALSE(puppet->bindNodeToBone(puppet, "body"));
    EXPECT_FALSE(puppet->bindNodeToBone(m_scene, "body"));
    EXPECT_FALSE(puppet->bindNodeToBone(nullptr, "body"));

    step(2);
    EXPECT_EQ(waiting->getPosition(), engine::Vec2::ZERO);
    expectNear(watched->getPosition(), engine::Vec2(16, 16), "watched");

    m_scene->addChild(waiting);
    watched->removeFromParent();
    step(1);
    expectNear(waiting->getPosition(), engine::Vec2(16, 16), "waiting");
    EXPECT_TRUE(gone);
    EXPECT_EQ(puppet->getBindNodeCount(), 1u);
    waiting->release();
}

TEST_F(FadeTest, FadesRunOnFrameTimeToTheirTargetAndEnd) {
    KXSkeletonAnimation* puppet = addPuppet();
    ASSERT_NE(puppet, nullptr);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 255);
    EXPECT_EQ(puppet->getSlotOpacity("missing"), 255);

    puppet->slotFadeOut("torso", 0.5f);
    EXPECT_EQ(puppet->getSlotFadeCount(), 1u);
    step(15);
    EXPECT_NEAR(puppet->getSlotOpacity("torso"), 127, 1);
    step(15);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 0);
    EXPECT_EQ(puppet->getSlotFadeCount(), 0u);

    // Nothing to do: no time, no change, no slot.
    puppet->slotFadeIn("torso", 0);
    puppet->slotFadeIn("torso", -1);
    puppet->slotFadeOut("torso", 1);
    puppet->slotFadeIn("missing", 1);
    EXPECT_EQ(puppet->getSlotFadeCount(), 0u);

    // A new fade of a slot replaces its fade; setting the opacity does not stop it.
    puppet->slotFadeTo("torso", 1, 200);
    puppet->slotFadeTo("torso", 0.25f, 255);
    puppet->slotFadeTo("hand", 1, 0);
    EXPECT_EQ(puppet->getSlotFadeCount(), 2u);
    puppet->setSlotOpacity("torso", 51);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 51);
    // Frames of no time move nothing.
    step(3, 0);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 51);
    step(16);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 255);
    EXPECT_EQ(puppet->getSlotFadeCount(), 1u);

    puppet->stopSlotFadeTo("hand");
    EXPECT_EQ(puppet->getSlotFadeCount(), 0u);
    puppet->slotFadeOut("hand", 1);
    puppet->slotFadeOut("torso", 1);
    puppet->clearSlotFadeTo();
    step(10);
    EXPECT_EQ(puppet->getSlotFadeCount(), 0u);
    EXPECT_EQ(puppet->getSlotOpacity("torso"), 255);
}

} // namespace
} // namespace kxskeleton_test
