/*
 * Runs GameUtils animation helpers on live nodes in a stepped scene and checks where they leave
 * the node, which actions remain and when callbacks fire. Each test starts a helper, advances time
 * through the fixture and reads the node between steps. Sprites come from addSprite, which places
 * them at (100, 80) and saves their scale and rotation; several checks lean on those values.
 */
#include "game/common/helpers/GameUtils.h"
#include "tests/game/common/HintsFixture.h"

#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveBy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game_common_test {
namespace {

using engine::Node;
using engine::Vec2;

class PanelMoves : public HintsFixture {};

TEST_F(PanelMoves, PanelsOvershootInWindUpOutAndSwapBoards) {
    KXSprite* panel = addSprite();
    ASSERT_NE(panel, nullptr);
    panel->setPosition(Vec2(0, 0));
    int ends = 0;
    GameUtils::moveInSlaverLayer(panel, Vec2(100, 0), 0.2f, 0.5f, engine::CallFunc::create([&] { ++ends; }), "Common:001");
    float furthest = 0;
    // The 45 steps have to outlast the 0.2 s delay plus the 0.5 s move, since the end position and
    // callback count are checked right after the loop.
    for (int i = 0; i < 45; ++i) {
        step();
        furthest = std::max(furthest, panel->getPositionX());
    }
    EXPECT_GT(furthest, 100.5f);
    EXPECT_EQ(panel->getPosition(), Vec2(100, 0));
    EXPECT_EQ(ends, 1);

    GameUtils::moveOutSlaverLayer(panel, Vec2(300, 0), 0, 0.5f, nullptr);
    // Starts at the panel's own x of 100, so only a swing to the left, away from the target at
    // 300, can bring it under 99.5.
    float least = 100;
    for (int i = 0; i < 35; ++i) {
        step();
        least = std::min(least, panel->getPositionX());
    }
    EXPECT_LT(least, 99.5f);
    EXPECT_EQ(panel->getPosition(), Vec2(300, 0));

    double middleAt = -1, endAt = -1;
    const double t0 = seconds();
    // The panel goes to the second position first and then comes back to the first: at 0.55 s it
    // stands at x -200, at 1.65 s at x 100.
    GameUtils::changeBoardKind(panel, Vec2(100, 0), Vec2(-200, 0), engine::CallFunc::create([&] { middleAt = seconds() - t0; }),
                               engine::CallFunc::create([&] { endAt = seconds() - t0; }));
    stepSeconds(0.55f);
    EXPECT_EQ(panel->getPosition(), Vec2(-200, 0));
    stepSeconds(1.1f);
    EXPECT_EQ(panel->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(middleAt, 0.5, 0.03);
    EXPECT_NEAR(endAt, 1.5, 0.03);
    GameUtils::moveInSlaverLayer(nullptr, Vec2(), 0, 1, nullptr, "");
}

TEST_F(PanelMoves, FingerLoopWithoutCountPlaysThreePassesAndEndsFadedOut) {
    KXSprite* finger = addSprite();
    ASSERT_NE(finger, nullptr);
    finger->setVisible(false);
    GameUtils::playFingerTip(finger, Vec2(0, 0), Vec2(100, 0), 0, 1, false, 0);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getOpacity(), 0);
    int arrivals = 0;
    bool there = false;
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        const bool now = finger->getPosition() == Vec2(100, 0);
        // Counts only the first step at the target, as the finger may rest there for several steps
        // within one pass.
        if (now && !there) ++arrivals;
        there = now;
    }
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);

    // Forever with a pause; there and back at 200 points per second with two passes.
    GameUtils::playFingerTipRound(finger, Vec2(0, 0), Vec2(100, 0), 0, 2, true, 2, 200);
    auto* loop = finger->getActionByTag(GameUtils::TAG_FINGER_TIP);
    ASSERT_NE(loop, nullptr);
    // There and back is 200 points, 1 s at this speed, and 1.2 s is allowed per pass. Two passes,
    // the 2 s pause and 0.5 s more make 4.9 s, so the same action under the tag shows that the
    // loop goes on.
    stepSeconds(2 * 1.2f + 2 + 0.5f);
    EXPECT_EQ(finger->getActionByTag(GameUtils::TAG_FINGER_TIP), loop);
    GameUtils::stopFingerTip(finger);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    GameUtils::playFingerTipRound(finger, Vec2(0, 0), Vec2(100, 0), 0, 2, true, 2, 0);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelMoves, StoppingAFingerLoopBeforeItsStartLeavesNothing) {
    KXSprite* finger = addSprite();
    ASSERT_NE(finger, nullptr);
    GameUtils::playFingerTip(finger, Vec2(0, 0), Vec2(100, 0), 1.0f, 1, true, 2);
    EXPECT_EQ(finger->getNumberOfRunningActionsByTag(GameUtils::TAG_FINGER_TIP_START), 1u);
    // Half of the 1 s delay is over, so the stop has to catch the start action. The finger still
    // stands at addSprite's (100, 80), because the jump to the first point waits for the delay
    // too.
    stepSeconds(0.5f);
    GameUtils::stopFingerTip(finger);
    stepSeconds(2.0f);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(finger->getPosition(), Vec2(100, 80));
}

TEST_F(PanelMoves, ToolSwingsAroundItsSavedRotation) {
    KXSprite* tool = addSprite(1.0f, 10.0f);
    ASSERT_NE(tool, nullptr);
    GameUtils::playToolAnimation(tool, 0.3f);
    // Both begin at the saved rotation of 10; the swing goes 20 degrees each way, to -10 and 30.
    float least = 10, most = 10;
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        least = std::min(least, tool->getRotation());
        most = std::max(most, tool->getRotation());
    }
    EXPECT_NEAR(least, -10.0f, 0.05f);
    EXPECT_NEAR(most, 30.0f, 0.05f);
    GameUtils::stopToolAnimation(tool);
    EXPECT_FLOAT_EQ(tool->getRotation(), 10.0f);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    // Only KXBase nodes swing.
    Node* plain = Node::create();
    GameUtils::playToolAnimation(plain, 0);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelMoves, BlinkStopsTheNodesOtherActionsAndFadesOutOnStop) {
    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    // Left running, this move would shift the sprite by 10 points during the 0.5 s below.
    sprite->runAction(engine::MoveBy::create(5.0f, Vec2(100, 0)));
    GameUtils::spriteFadeInOut(sprite, 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getOpacity(), 0);
    stepSeconds(0.5f);
    EXPECT_GT(sprite->getOpacity(), 240);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 80));
    GameUtils::spriteStopFadeInOut(sprite);
    stepSeconds(0.55f);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(GameUtils::TAG_SPRITE_BLINK), 0u);
}

TEST_F(PanelMoves, CountDownCallsBackAfterFiveSecondsAndLeavesNoSprite) {
    Node* parent = Node::create();
    m_scene->addChild(parent);
    double calledAt = -1;
    const double t0 = seconds();
    GameUtils::playBeginNum(parent, [&] { calledAt = seconds() - t0; });
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* number = dynamic_cast<KXSprite*>(parent->getChildren().front());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getLocalZOrder(), 999);
    EXPECT_EQ(number->getPosition(), Common::getVisibleOrigin() + Vec2(Common::getVisibleSize().width / 2,
                                                                          Common::getVisibleSize().height / 2));
    EXPECT_FLOAT_EQ(number->getScale(), 0.01f);
    const char* pictures[] = {"num3.png", "num2.png", "num1.png", "go.png"};
    // Puts the samples at 1.4, 2.4, 3.4 and 4.4 s, when the scale has settled at 1. The final 0.7
    // s then reaches 5.1 s, just past the callback.
    stepSeconds(0.4f);
    for (const char* picture : pictures) {
        stepSeconds(1.0f); // 0.4 s after each step of the count
        EXPECT_EQ(number->getSpriteFileName(), std::string("game/k01_ui/count/") + picture);
        EXPECT_NEAR(number->getScale(), 1.0f, 1e-3);
        EXPECT_LT(calledAt, 0.0);
    }
    stepSeconds(0.7f);
    EXPECT_NEAR(calledAt, 5.0, 0.03);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

} // namespace
} // namespace game_common_test
