/*
 * Checks the hints shown to the player: fingers that drag, place, touch and point, the pinch
 * animation, and the bounce, circle, fade and slide hints on sprites. Each test starts a hint
 * through TNTipHelper, steps frames and reads position, opacity, names and running actions from
 * the node. Finger hints are reused: a target keeps one node per kind, and a stop fades or hides
 * that node without removing it. Some state outlives a single hint, such as which games have shown
 * the pinch, so the fixture resets it around every test.
 */
#include "game/common/hints/HintState.h"
#include "game/common/hints/TNTipHelper.h"
#include "game/common/motion/TNActionHelper.h"
#include "tests/game/common/HintsFixture.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/skeleton/animation/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace game_common_test {
namespace {

using engine::Node;
using engine::Vec2;

class FingerHints : public HintsFixture {
protected:
    void SetUp() override {
        HintsFixture::SetUp();
        // Hint state outlasts a single node, so it is cleared both before and after each test; a
        // pinch shown earlier would otherwise keep a later one from appearing.
        resetHintState();
        m_target = Node::create();
        m_scene->addChild(m_target);
    }
    void TearDown() override {
        resetHintState();
        HintsFixture::TearDown();
    }

    // The length of one cycle of the drag hint under way.
    float dragCycle(KXSprite* finger, unsigned cycles) {
        // The tagged action spans all cycles, so its duration divided by their number is one
        // cycle. Without a running drag the result is -1, which matches no expected length.
        auto* loop = dynamic_cast<engine::FiniteTimeAction*>(finger->getActionByTag(TNTipHelper::TAG_DRAG));
        return loop ? loop->getDuration() / static_cast<float>(cycles) : -1.0f;
    }

    Node* m_target = nullptr;
};

// One cycle is two gestures of fade in, move, fade out and jump back, 0.3 s apart, then the pause.
TEST_F(FingerHints, DragTimeAndTurnFollowTheDistanceAndDirection) {
    // A move time of 0 is worked out from the distance at 250 points a second, with 1.5 s as the
    // longest seen here: 300 points take 1.2 s, 500 would take 2.0 and get 1.5, and (100, 100) is
    // 141.4 points or 0.5657 s. A given time is used as it is. The finger turns by -90 when the
    // vertical distance is larger than the horizontal one; equal distances, as in (100, 100),
    // leave it upright.
    const struct {
        Vec2 to;
        float moveTime;
        float expectedMove;
        float rotation;
    } rows[] = {
        {Vec2(300, 0), 0, 1.2f, 0},   {Vec2(500, 0), 0, 1.5f, 0},     {Vec2(300, 0), 0.8f, 0.8f, 0},
        {Vec2(100, 100), 0, 0.5657f, 0}, {Vec2(100, 101), 0, 0.5685f, -90}, {Vec2(0, -200), 0, 0.8f, -90},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to.x * 1000 + row.to.y);
        KXSprite* finger = TNTipHelper::playFingerDragTip(m_target, Vec2(0, 0), row.to, 0, 2, {}, row.moveTime, 5);
        ASSERT_NE(finger, nullptr);
        EXPECT_FLOAT_EQ(finger->getRotation(), row.rotation);
        step(2);
        // For the first row this is 2 × 1.2 + 0.7 + 5 = 8.1 s; the 5 is the pause passed in.
        EXPECT_NEAR(dragCycle(finger, 2), 2 * row.expectedMove + 0.7f + 5.0f, 1e-3);
    }
}

TEST_F(FingerHints, OneCycleRunsTheCallbackOnceAndShowsTheDragTwice) {
    int calls = 0;
    KXSprite* finger = TNTipHelper::playFingerDragTip(m_target, Vec2(10, 10), Vec2(260, 10), 0.5f, 1,
                                                      [&] { ++calls; }, 0, 1);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getParent(), m_target);
    EXPECT_EQ(finger->getName(), "finger_drag_tip");
    EXPECT_EQ(finger->getLocalZOrder(), 900000);
    EXPECT_EQ(finger->getAnchorPoint(), Vec2(0.3f, 1.0f));
    EXPECT_EQ(finger->getOpacity(), 0);
    // Counts arrivals, not frames: atTarget remembers the previous frame, so a finger resting at
    // the target counts once per visit.
    int arrivals = 0;
    bool atTarget = false;
    // Five seconds' worth of frames cover the whole hint: 0.5 s of delay and one cycle of 2 × 1.0
    // + 0.7 + 1 = 3.7 s make 4.2 s.
    for (int i = 0; i < 60 * 5; ++i) {
        step();
        const bool now = finger->getPosition().distance(Vec2(260, 10)) < 0.5f;
        if (now && !atTarget) ++arrivals;
        atTarget = now;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getPosition(), Vec2(10, 10));
}

// Every drag hint of a target uses its one finger; a new one cancels the old, even a start still waiting.
TEST_F(FingerHints, DragHintsShareOneFingerPerTarget) {
    int firstCalls = 0;
    // This hint waits 2 s before it starts, so the second call arrives while nothing has moved
    // yet. Stepping 3 s then goes past the moment at which it would have begun.
    KXSprite* first = TNTipHelper::playFingerDragTip(m_target, Vec2(0, 0), Vec2(100, 0), 2.0f, 429496729,
                                                     [&] { ++firstCalls; }, 0, 5);
    KXSprite* second = TNTipHelper::playFingerDragTip(m_target, Vec2(0, 50), Vec2(0, 150), 0, 4294967294u, {}, 0, 5);
    EXPECT_EQ(first, second);
    int named = 0;
    for (Node* child : m_target->getChildren()) named += child->getName() == "finger_drag_tip";
    EXPECT_EQ(named, 1);
    stepSeconds(3.0f);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(second->getNumberOfRunningActionsByTag(TNTipHelper::TAG_DRAG), 1u);
    // The turn belongs to the second drag, which runs straight up; the first was horizontal and
    // would show 0.
    EXPECT_FLOAT_EQ(second->getRotation(), -90.0f);

    // Stopping fades it out; the next hint shows it again.
    TNTipHelper::stopFingerDragTip(m_target);
    stepSeconds(0.25f);
    EXPECT_EQ(second->getOpacity(), 0);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(second->getParent(), m_target);
    TNTipHelper::playFingerDragTip(m_target, Vec2(0, 0), Vec2(100, 0), 0, 1, {}, 0, 5);
    stepSeconds(0.2f);
    EXPECT_GT(second->getOpacity(), 100);
    // Unlike the stop above, this one hides the finger at once instead of fading it out.
    TNTipHelper::stopFingerDragTip2(m_target);
    EXPECT_FALSE(second->isVisible());
}

// Each stop leaves its finger faded out (or hidden), still a child of the target.
TEST_F(FingerHints, EveryFingerHintStops) {
    struct Row {
        const char* name;
        std::function<KXSprite*()> play;
        std::function<void()> stop;
    };
    // The point hints take a world position, while the other hints take positions within the
    // target.
    const Vec2 world = m_target->convertToWorldSpace(Vec2(200, 200));
    // The number at the end of a point hint's name is its direction value, so each direction has a
    // finger of its own, yet a single stop call without a direction ends either of them.
    const std::vector<Row> rows = {
        {"finger_dragOnce_tip",
         [&] { return TNTipHelper::playFingerDragOnceTip(m_target, Vec2(), Vec2(100, 0), 0, 10, {}, 0, 1); },
         [&] { TNTipHelper::stopFingerDragOnceTip(m_target); }},
        {"finger_place_tip", [&] { return TNTipHelper::playFingerPlaceTip(m_target, Vec2(), Vec2(100, 0), 0, 10, 0, 1); },
         [&] { TNTipHelper::stopFingerPlaceTip(m_target); }},
        {"finger_touch_tip", [&] { return TNTipHelper::playFingerTouchTip(m_target, Vec2(50, 50), 3); },
         [&] { TNTipHelper::stopFingerTouchTip(m_target); }},
        {"finger_point_tip_0", [&] { return TNTipHelper::playFingerPointTip(m_target, DIRECTION_LEFT, world, 0, 1, 10); },
         [&] { TNTipHelper::stopFingerPointTip(m_target); }},
        {"finger_point_tip_4", [&] { return TNTipHelper::playFingerPointTip(m_target, static_cast<_eDirection>(4), world, 0, 1, 10); },
         [&] { TNTipHelper::stopFingerPointTip(m_target); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KXSprite* finger = row.play();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->getName(), row.name);
        // Playing the hint again must hand back the same node, not add a second finger.
        EXPECT_EQ(row.play(), finger);
        stepSeconds(0.15f);
        finger->setVisible(true);
        EXPECT_GT(finger->getOpacity(), 0);
        row.stop();
        stepSeconds(0.25f);
        EXPECT_EQ(finger->getOpacity(), 0);
        EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(finger->getParent(), m_target);
    }
    // Stops on a target without the hint do nothing.
    Node* empty = Node::create();
    TNTipHelper::stopFingerDragTip(empty);
    TNTipHelper::stopFingerPointTip(empty);
    TNTipHelper::stopFingerTouchTip(empty);
    // The stops must not create a finger just to fade it out.
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(FingerHints, PointFingersTurnAndPokeFromTheirSide) {
    // The offset is where the finger rests, 16 points from the point on each axis it uses, and the
    // poke goes halfway in: side 0 rests at -16 and reaches -8 in x. Side 7 behaves like side 3.
    const struct {
        int side;
        float rotation;
        Vec2 offset;
    } rows[] = {{0, 90, Vec2(-16, 0)}, {1, -90, Vec2(16, 0)}, {2, 180, Vec2(0, 16)}, {3, 0, Vec2(0, -16)},
                {4, -135, Vec2(16, 16)}, {7, 0, Vec2(0, -16)}};
    // Moves the target off the origin so that world and local positions differ and a missing
    // conversion would show.
    m_target->setPosition(Vec2(30, 20));
    const Vec2 point(200, 100);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.side);
        KXSprite* finger = TNTipHelper::playFingerPointTip(m_target, static_cast<_eDirection>(row.side),
                                                               m_target->convertToWorldSpace(point), 0, 1, 1);
        ASSERT_NE(finger, nullptr);
        EXPECT_FLOAT_EQ(finger->getRotation(), row.rotation);
        EXPECT_EQ(finger->getPosition(), point + row.offset);
        EXPECT_EQ(finger->getLocalZOrder(), 10000);
        // The end of the poke may fall between two frames, so the smallest distance seen is
        // compared with a small tolerance.
        float closest = 1e9f;
        for (int i = 0; i < 20; ++i) { // the fade in, then the first poke of 0.15 s
            step();
            closest = std::min(closest, finger->getPosition().distance(point + row.offset / 2));
        }
        EXPECT_LT(closest, 0.2f);
    }
}

// Starting the touch hint again replaces its loops instead of doubling them.
TEST_F(FingerHints, TouchHintRestartsItsLoops) {
    KXSprite* finger = TNTipHelper::playFingerTouchTip(m_target, Vec2(40, 40), 3);
    ASSERT_NE(finger, nullptr);
    // The hint consists of two actions; a restart that didn't stop the old ones would leave four.
    EXPECT_EQ(finger->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(TNTipHelper::playFingerTouchTip(m_target, Vec2(60, 40), 3), finger);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(finger->getPosition(), Vec2(60, 40));
    EXPECT_EQ(finger->getOpacity(), 255);
    // Its sound key is not in the sound table: nothing plays.
    stepSeconds(0.5f);
    EXPECT_EQ(Common::sound.getConParams().count("Common:027"), 0u);
}

TEST_F(FingerHints, PinchShowsOncePerGame) {
    KXSkeletonAnimation* pinch = TNTipHelper::playFingerPinchTip(GameNumber_Nail, m_target, Vec2(100, 100));
    ASSERT_NE(pinch, nullptr);
    EXPECT_EQ(pinch->getName(), "finger_pinch_tip");
    EXPECT_EQ(pinch->getLocalZOrder(), 100);
    EXPECT_EQ(pinch->getOpacity(), 0);
    // The second request for the same game gets null and leaves the first pinch alone, including
    // its position.
    EXPECT_EQ(TNTipHelper::playFingerPinchTip(GameNumber_Nail, m_target, Vec2(0, 0)), nullptr);
    EXPECT_EQ(pinch->getPosition(), Vec2(100, 100));

    // Visible for 0.15 s + four runs of the animation + 0.15 s.
    const float length = pinch->getAnimation(TNTipHelper::PINCH_ANIMATION)->getDuration();
    // A length of zero would leave the timing below with nothing to measure.
    ASSERT_GT(length, 0.0f);
    stepSeconds(0.2f);
    EXPECT_EQ(pinch->getOpacity(), 255);
    EXPECT_EQ(pinch->getAnimationName(0), TNTipHelper::PINCH_ANIMATION);
    // This reaches 0.2 s plus four runs, which is 0.05 s into the fade out that begins after 0.15
    // s plus four runs, so some opacity is left. The next 0.2 s goes past the end of the fade.
    stepSeconds(4 * length);
    EXPECT_GT(pinch->getOpacity(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(pinch->getOpacity(), 0);

    Node* other = Node::create();
    m_scene->addChild(other);
    // The record is kept per game: the pinch for one game doesn't block another, and clearing one
    // game below leaves the other blocked. After the clearing, the target's existing pinch node is
    // used again.
    EXPECT_NE(TNTipHelper::playFingerPinchTip(GameNumber_MusicStage, other, Vec2()), nullptr);
    TNTipHelper::clearFingerPinchTipsState(GameNumber_Nail);
    EXPECT_EQ(TNTipHelper::playFingerPinchTip(GameNumber_Nail, m_target, Vec2()), pinch);
    EXPECT_EQ(TNTipHelper::playFingerPinchTip(GameNumber_MusicStage, other, Vec2()), nullptr);
}

// With sound, the bounce plays "Common:001" in the second, fourth and later even cycles.
TEST_F(FingerHints, BounceSoundComesEveryOtherCycle) {
    KXSprite* sprite = addSprite(2.0f);
    ASSERT_NE(sprite, nullptr);
    TNTipHelper::playBounceTip(sprite, 4, true);
    // Each playback has its own effect id, so a set that grows during a cycle means that the sound
    // was started in it. An id of -1 stands for no playback and is left out.
    std::set<int> ids;
    std::vector<int> cyclesWithSound;
    // One cycle lasts 3 × 0.3 + 1.5 = 2.4 s, about 144 frames; the frame loop below steps one
    // cycle at a time.
    const float cycle = 3 * 0.3f + 1.5f;
    for (int c = 1; c <= 4; ++c) {
        const std::size_t before = ids.size();
        for (int i = 0; i < static_cast<int>(cycle * 60); ++i) {
            step();
            auto it = Common::sound.getConParams().find("Common:001");
            if (it != Common::sound.getConParams().end() && it->second->effectId != -1) ids.insert(it->second->effectId);
        }
        if (ids.size() > before) cyclesWithSound.push_back(c);
    }
    EXPECT_EQ(cyclesWithSound, (std::vector<int>{2, 4}));
    // Two more frames give the last cycle room to end, after which the sprite must be back at its
    // own scale.
    step(2);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(TNTipHelper::TAG_BOUNCE), 0u);
}

TEST_F(FingerHints, CirclePulsesASpriteAndItsCloneAndStopTakesTheCloneAway) {
    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    // Taken before the hint starts, so the test can show that exactly one child is added to the
    // scene and that the stop takes it out again.
    const std::size_t before = m_scene->getChildrenCount();
    TNTipHelper::playCircleTip(sprite, 0.5f);
    // The sprite keeps its clone as its user object; that is how a second call finds it again and
    // how the stop knows what to remove.
    auto* clone = dynamic_cast<KXSprite*>(sprite->getUserObject());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getParent(), m_scene);
    EXPECT_EQ(m_scene->getChildrenCount(), before + 1);
    EXPECT_NE(sprite->getChildByName("circle_action_node"), nullptr);
    stepSeconds(0.55f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FLOAT_EQ(sprite->getUserTag(), 1.0f);
    stepSeconds(0.5f);
    EXPECT_TRUE(clone->isVisible());
    stepSeconds(0.6f);
    EXPECT_LT(sprite->getScaleX(), 1.3f);
    // Calling it again reuses the clone.
    TNTipHelper::playCircleTip(sprite, 0.5f);
    EXPECT_EQ(sprite->getUserObject(), clone);
    TNTipHelper::stopCircleTip(sprite);
    EXPECT_EQ(sprite->getChildByName("circle_action_node"), nullptr);
    EXPECT_EQ(sprite->getUserObject(), nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), before);
    // The stop leaves the sprite itself hidden, so a caller that still needs it has to show it
    // again.
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(FingerHints, RepeatFadeAndStopPropertyTip) {
    KXSprite* sprite = addSprite(1.5f, 20.0f);
    ASSERT_NE(sprite, nullptr);
    TNTipHelper::playRepeatFadeTip(sprite, 0.5f);
    EXPECT_EQ(sprite->getOpacity(), 0);
    stepSeconds(0.5f + 1.5f + 0.05f);
    EXPECT_GT(sprite->getOpacity(), 240);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(TNTipHelper::TAG_REPEAT_FADE), 1u);
    // Moves and enlarges the sprite so that the stop has something to undo; position, scale and
    // rotation must come back to the values addSprite() gave it.
    sprite->setPosition(Vec2(5, 5));
    sprite->setScale(3.0f);
    TNTipHelper::stopPropertyTip(sprite, false);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 80));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 20.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(TNTipHelper::TAG_REPEAT_FADE), 0u);
}

TEST_F(FingerHints, SlideInSettlesThenFloatsAndAStopLeavesTheNodeTouchable) {
    KXSprite* sprite = addSprite(1.0f);
    ASSERT_NE(sprite, nullptr);
    TNTipHelper::playMoveinScaleSupenTip(sprite, DIRECTION_LEFT, 0.5f);
    // The sprite is placed outside the visible area and made untouchable within the call, before
    // its delay has passed.
    EXPECT_LT(sprite->getPositionX(), Common::getVisibleOrigin().x);
    EXPECT_FALSE(sprite->isEnabled());
    // The 0.5 s delay is followed by 0.5 s and 0.6 s of movement, with 0.1 s to spare; the
    // floating loop is checked a little later.
    stepSeconds(0.5f + 0.5f + 0.6f + 0.1f);
    EXPECT_NEAR(sprite->getPositionX(), 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_TRUE(sprite->isEnabled());
    stepSeconds(0.3f);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(TNActionHelper::TAG_SUSPEN), 1u);

    // Stopped part-way, the node is touchable again and back in place.
    TNTipHelper::playMoveinScaleSupenTip(sprite, DIRECTION_TOP, 0.2f);
    // At 0.4 s the 0.2 s delay is over and the sprite is on its way, so the stop hits it in the
    // middle of the movement.
    stepSeconds(0.4f);
    EXPECT_FALSE(sprite->isEnabled());
    TNTipHelper::stopPropertyTip(sprite, false);
    EXPECT_TRUE(sprite->isEnabled());
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 80));

    // A node that was disabled stays so.
    sprite->setEnabled(false, false);
    TNTipHelper::playMoveinScaleSupenTip(sprite, DIRECTION_RIGHT, 0);
    // With no delay the movement needs about 1.1 s, so by now it has settled and would have made
    // the node touchable, had it been so before.
    stepSeconds(1.5f);
    EXPECT_FALSE(sprite->isEnabled());
}

} // namespace
} // namespace game_common_test
