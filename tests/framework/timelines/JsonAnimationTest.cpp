/*
 * Plays the animations of a layout read from a version 1 JSON file and compares node properties at
 * known times. SetUp loads the layout and adds it to the running scene, so stepping frames
 * advances its actions. Tests start an animation by name, step, and read the two nodes: "move"
 * drives the box and "spin" the spinner. The last test builds its own file instead.
 */
#include "tests/framework/timelines/TimelinesFixture.h"

#include "MVFramework/layout/v1/KXJsonAnimation.h"
#include "MVFramework/layout/v1/KXLayerJson1x.h"
#include "engine/actions/Action.h"

#include <fstream>

using namespace timelines_test;

namespace {

class JsonAnimationTest : public TimelinesFixture {
protected:
    void SetUp() override {
        TimelinesFixture::SetUp();
        std::string file = std::string(RESOURCE_DIR) + "/game/json/timeline_test_v1.json";
        // create() returns the base type; the cast checks that this file yields the version 1
        // class.
        m_v1 = dynamic_cast<KXLayerJson1x*>(KXLayerJson::create(file.c_str()));
        ASSERT_NE(m_v1, nullptr);
        m_scene->addChild(m_v1);
        m_box = m_v1->getSubNode("box");
        m_spinner = m_v1->getSubNode("spinner");
        ASSERT_NE(m_box, nullptr);
        ASSERT_NE(m_spinner, nullptr);
    }
    // Steps whole seconds at 60 frames a second.
    void seconds(float s) { stepSeconds(s); }

    // Plain pointers without a reference of their own: the scene keeps the layout alive, and the
    // layout its nodes.
    KXLayerJson1x* m_v1 = nullptr;
    engine::Node* m_box = nullptr;
    engine::Node* m_spinner = nullptr;
};

} // namespace

TEST_F(JsonAnimationTest, ReadsTheTreeRelativeToTheParentAnchor) {
    EXPECT_EQ(m_v1->getSubNodeCount(), 2);
    EXPECT_EQ(m_v1->getSubNode("skipped"), nullptr);
    EXPECT_EQ(m_box->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(m_spinner->getPosition(), engine::Vec2(50, 70));
    EXPECT_EQ(m_box->getLocalZOrder(), 2);
    EXPECT_EQ(m_box->getTag(), 7);
    EXPECT_EQ(m_box->getContentSize(), engine::Size(10, 10));
}

TEST_F(JsonAnimationTest, DurationsLoopFlagsAndLaterEntryWins) {
    // The last keyframe is 30, and 30 × 0.1 s gives 3 s.
    EXPECT_FLOAT_EQ(m_v1->getAnimationDuration("move"), 3.0f);  // unittime 0.1 of the later entry
    EXPECT_FLOAT_EQ(m_v1->getAnimationDuration("spin"), 1.0f);
    EXPECT_FALSE(m_v1->isAnimationLoop("move"));
    EXPECT_TRUE(m_v1->isAnimationLoop("spin"));
    EXPECT_FLOAT_EQ(m_v1->getAnimationDuration("none"), 0.0f);
    EXPECT_FALSE(m_v1->isAnimationPlaying("none"));
    // the element naming no node is skipped
    ASSERT_NE(m_v1->getAnimation("move"), nullptr);
    EXPECT_EQ(m_v1->getAnimation("move")->getNodes().size(), 1u);
    // Tag 3 is what a later test counts running copies by.
    EXPECT_EQ(m_v1->getAnimation("move")->getActions()[0]->getTag(), 3);
}

TEST_F(JsonAnimationTest, PropertiesAtFrameBoundariesFollowTheTweens) {
    m_v1->playAnimation("move", true, false, nullptr, nullptr);
    EXPECT_TRUE(m_v1->isAnimationPlaying("move"));
    frames(1);  // the first step of a new action counts no time
    seconds(1.0f);  // frame 10: the linear move is done
    EXPECT_NEAR(m_box->getPositionX(), 200.0f, 0.5f);
    EXPECT_NEAR(m_box->getScaleX(), 2.0f, 0.02f);
    EXPECT_NEAR(m_box->getOpacity(), 255, 1);
    // Frames 10 to 30 take 2 s, so 1 s is t = 0.5 and the eased share 0.25: 200 + 0.25 × 100 =
    // 225, and 0.25 × 90° = 22.5°.
    seconds(1.0f);  // halfway to frame 30 under quadratic ease-in: a quarter of the way
    EXPECT_NEAR(m_box->getPositionX(), 225.0f, 1.0f);
    EXPECT_NEAR(m_box->getRotation(), 22.5f, 0.5f);
    seconds(1.0f);  // frame 30
    EXPECT_NEAR(m_box->getPositionX(), 300.0f, 0.01f);
    EXPECT_NEAR(m_box->getRotation(), 90.0f, 0.01f);
    EXPECT_EQ(m_box->getOpacity(), 55);
    // A little extra time carries the actions past their end, after which the animation no longer
    // counts as playing.
    seconds(0.1f);
    EXPECT_FALSE(m_v1->isAnimationPlaying("move"));
}

TEST_F(JsonAnimationTest, LoopKeepsPlayingUntilStopped) {
    m_v1->playAnimation("spin", true, false, nullptr, nullptr);
    seconds(0.5f);  // back-out overshoots past the halfway rotation
    EXPECT_GT(m_spinner->getRotation(), 90.0f);
    // One round lasts 1 s, so without looping it would have ended long before this.
    seconds(3.0f);
    EXPECT_TRUE(m_v1->isAnimationPlaying("spin"));
    m_v1->stopAnimation("spin");
    EXPECT_FALSE(m_v1->isAnimationPlaying("spin"));
}

TEST_F(JsonAnimationTest, EachPlayRunsAFreshCopy) {
    KXJsonAnimation* move = m_v1->getAnimation("move");
    m_v1->playAnimation("move", false, false, nullptr, nullptr);
    seconds(1.0f);
    // The box is near x 200 by now, so a restart is visible as a jump back to 100. Two running
    // actions with tag 3 would mean that the old copy was still alive.
    m_v1->playAnimation("move", false, false, nullptr, nullptr);  // restarts: the old copy is stopped
    EXPECT_EQ(m_box->getNumberOfRunningActionsByTag(3), 1u);
    EXPECT_EQ(move->getActions()[0]->getTarget(), nullptr);  // the prebuilt action never runs
    frames(1);
    EXPECT_FLOAT_EQ(m_box->getPositionX(), 100.0f);  // frame 0 puts it back at once
    m_v1->playAllAnimation(true, false, nullptr, nullptr);
    EXPECT_TRUE(m_v1->isAnimationPlaying("move"));
    EXPECT_TRUE(m_v1->isAnimationPlaying("spin"));
    m_v1->stopAllAnimation();
    EXPECT_FALSE(m_v1->isAnimationPlaying("move"));
    EXPECT_FALSE(m_v1->isAnimationPlaying("spin"));
}

TEST_F(JsonAnimationTest, EmptyTreeIsAnEmptyLayout) {
    std::string path = writablePath() + "empty_v1.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // create() reads it.
    std::ofstream(path, std::ios::binary) << R"({"widgetTree": {}})";
    KXLayerJson* layout = KXLayerJson::create(path.c_str());
    // An empty tree still selects the version 1 class and gives a layout without nodes, not null.
    ASSERT_NE(dynamic_cast<KXLayerJson1x*>(layout), nullptr);
    EXPECT_EQ(layout->getSubNodeCount(), 0);
}
