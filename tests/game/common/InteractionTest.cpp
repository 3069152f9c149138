/*
 * Plays the Interaction presets on sprites with known saved scale and rotation and checks their
 * reported length, end state, callbacks and tags. A table drives the finite presets through one
 * common sequence; the other tests look at single rules, such as replacing, stopping and delaying
 * an animation. Time advances only between checks, so a value read directly after a call shows
 * what the call itself set. Optional parameters go in as UnionData objects that the test owns and
 * passes as raw pointers, with null standing for the default.
 */
#include "game/common/motion/Interaction.h"
#include "game/common/motion/UnionData.h"
#include "tests/game/common/HintsFixture.h"

#include "engine/actions/instant/CallFunc.h"
#include "engine/label/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace game_common_test {
namespace {

using engine::Node;
using engine::Vec2;

class InteractionPresets : public HintsFixture {};

// Each finite preset on a sprite of saved scale 2 and rotation 10: how long it runs and where it leaves
// the node.
TEST_F(InteractionPresets, EachFamilyAndKindEndsWhereItShould) {
    struct Row {
        const char* name;
        std::function<float(Node*)> start; // the duration it reports (-1: none reported)
        // The query of the preset's own family; it has to hold until the end and turn false right
        // after it.
        std::function<bool(Node*)> running;
        // Full length in seconds, with the delay included: blow up waits 0.5 s and is listed with
        // 1.0.
        float duration;
        // End scale in absolute terms. With a saved scale of 2, press ends at 1.8 (0.9 times) and
        // blow up at 3 (1.5 times).
        float scaleX, scaleY;
        int opacity;
        float rotation;
        // Separate from opacity: the hide presets end invisible, even those that keep opacity 255,
        // while blink in ends at opacity 0 but still counts as visible.
        bool visible;
    };
    const Vec2 target(300, 200);
    // The fourth argument of show depends on the kind: 2 stretches the fade from 0.3 to 0.6 s,
    // while 1.5 for pop to scale is the final scale itself and leaves the length at 0.3 s. Shrink
    // in and jelly are given 0.3 too but last 0.2 and 0.57 s. The tip rows use the comma operator
    // to return -1, since they have no length to report.
    const std::vector<Row> rows = {
        {"change press", [](Node* n) { return Interaction::change(n, MVAniTypeChangePress, 0, 1, nullptr); },
         Interaction::isChange, 0.37f, 1.8f, 1.8f, 255, 10, true},
        {"change release", [](Node* n) { return Interaction::change(n, MVAniTypeChangeRelease, 0, 2, nullptr); },
         Interaction::isChange, 0.74f, 2, 2, 255, 10, true},
        {"show pop", [](Node* n) { return Interaction::show(n, MVAniTypeShowPop, 0, 1, 0.3f, nullptr, nullptr); },
         Interaction::isShow, 0.3f, 2, 2, 255, 10, true},
        {"show fade", [](Node* n) { return Interaction::show(n, MVAniTypeShowFade, 0, 2, 0.3f, nullptr, nullptr); },
         Interaction::isShow, 0.6f, 2, 2, 255, 10, true},
        {"show shrink in",
         [](Node* n) { return Interaction::show(n, MVAniTypeShowShrinkIn, 0, 1, 0.3f, nullptr, nullptr); },
         Interaction::isShow, 0.2f, 2, 2, 255, 10, true},
        {"show jelly", [](Node* n) { return Interaction::show(n, MVAniTypeShowJelly, 0, 1, 0.3f, nullptr, nullptr); },
         Interaction::isShow, 0.57f, 2, 2, 255, 10, true},
        {"show pop to scale",
         [](Node* n) { return Interaction::show(n, MVAniTypeShowPopToScale, 0, 1.5f, 0.3f, nullptr, nullptr); },
         Interaction::isShow, 0.3f, 1.5f, 1.5f, 255, 10, true},
        {"hide shrink to",
         [=](Node* n) { return Interaction::hide(n, MVAniTypeHideShrinkTo, 0, 1, target, false, nullptr, nullptr); },
         Interaction::isHide, 0.5f, 0, 0, 255, 10, false},
        {"hide fade",
         [](Node* n) { return Interaction::hide(n, MVAniTypeHideFade, 0, 1, Vec2(), false, nullptr, nullptr); },
         Interaction::isHide, 0.5f, 2, 2, 0, 10, false},
        {"hide blow up",
         [](Node* n) { return Interaction::hide(n, MVAniTypeHideBlowUp, 0.5f, 1, Vec2(), false, nullptr, nullptr); },
         Interaction::isHide, 1.0f, 3, 3, 0, 10, false},
        {"hide pop out",
         [](Node* n) { return Interaction::hide(n, MVAniTypeHidePopOut, 0, 0.5f, Vec2(), false, nullptr, nullptr); },
         Interaction::isHide, 0.3f, 0.5f, 0.5f, 255, 10, false},
        {"tip pulse",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipPulse, 0, 0, false, 5, 1, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 0.9f, 2, 2, 255, 10, true},
        {"tip blink in",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipBlinkIn, 0, 0, false, 5, 1, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 7.0f, 2, 2, 0, 10, true},
        {"tip blink out",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipBlinkOut, 0, 2, false, 5, 0.5f, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 2.5f, 2, 2, 255, 10, true},
        {"tip shake",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipShake, 0, 0, false, 5, 1, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 1.0f, 2, 2, 255, 10, true},
        {"tip swing",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipSwing, 0, 1, false, 5, 1, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 3.0f, 2, 2, 255, 10, true},
        {"tip flash",
         [](Node* n) { return Interaction::tip(n, MVAniTypeTipFlash, 0, 0, false, 5, 1, nullptr, nullptr), -1.0f; },
         Interaction::isTip, 3.0f, 2, 2, 127, 10, true},
        {"move fast",
         [=](Node* n) { return Interaction::move(n, MVAniTypeMoveFast, target, 0, 0, Vec2(), 1, nullptr, nullptr); },
         Interaction::isMove, 0.2f, 2, 2, 255, 10, true},
        {"move slow doubled",
         [=](Node* n) { return Interaction::move(n, MVAniTypeMoveSlow, target, 0, 0, Vec2(), 2, nullptr, nullptr); },
         Interaction::isMove, 1.0f, 2, 2, 255, 10, true},
        {"move drop in",
         [=](Node* n) { return Interaction::move(n, MVAniTypeMoveDropIn, target, 0, 0, Vec2(), 1, nullptr, nullptr); },
         Interaction::isMove, 0.55f, 2, 2, 255, 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KXSprite* sprite = addSprite(2.0f, 10.0f);
        ASSERT_NE(sprite, nullptr);
        const float reported = row.start(sprite);
        if (reported >= 0) {
            EXPECT_NEAR(reported, row.duration, 1e-4);
        }
        // Samples 0.05 s before and 0.05 s after the expected end, for example at 0.32 and 0.42 s
        // for a length of 0.37. A changed preset length therefore fails here even for the tips,
        // which report none.
        stepSeconds(row.duration - 0.05f);
        EXPECT_TRUE(row.running(sprite));
        stepSeconds(0.1f);
        EXPECT_FALSE(row.running(sprite));
        EXPECT_NEAR(sprite->getScaleX(), row.scaleX, 1e-3);
        EXPECT_NEAR(sprite->getScaleY(), row.scaleY, 1e-3);
        EXPECT_EQ(sprite->getOpacity(), row.opacity);
        EXPECT_NEAR(sprite->getRotation(), row.rotation, 1e-3);
        EXPECT_EQ(sprite->isVisible(), row.visible);
        // Each row gets a sprite of its own, so no end state leaks into the next row.
        sprite->removeFromParent();
    }
}

TEST_F(InteractionPresets, ShowPeaksBeforeSettlingAndTheDefaultsFillIn) {
    KXSprite* sprite = addSprite(2.0f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(Interaction::showDefault(sprite, MVAniTypeShowPop), 0.3f, 1e-4);
    // Read before any step: the call itself has to set the scale to 0, or the sprite would be
    // drawn at full size for a frame before popping up.
    EXPECT_EQ(sprite->getScale(), 0.0f);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        step();
        peak = std::max(peak, sprite->getScaleX());
    }
    // The overshoot is a tenth of the saved scale, 2 * 1.1 = 2.2. The tolerance is wide because
    // the peak may fall between two steps.
    EXPECT_NEAR(peak, 2.2f, 0.02f);
    EXPECT_NEAR(sprite->getScaleX(), 2.0f, 1e-3);

    // A parameter of another kind falls back to its default: an int delay is no delay.
    std::unique_ptr<UnionData> wrongKind(UnionData::create(3));
    std::unique_ptr<UnionData> slow(UnionData::create(2.0f));
    EXPECT_NEAR(Interaction::showDefault(sprite, MVAniTypeShowFade, wrongKind.get(), slow.get()), 0.6f, 1e-4);
    // 9 is no known kind; the reported length is 0.
    EXPECT_EQ(Interaction::show(sprite, static_cast<MVAniTypeShow>(9), 0, 1, 0.3f, nullptr, nullptr), 0.0f);
}

TEST_F(InteractionPresets, ShrinkInRunsItsStartBeforeTheDelay) {
    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    double started = -1, ended = -1;
    const double t0 = seconds();
    // For this kind the start action fires at the call and not after the 1 s delay. The end comes
    // at 1 + 0.2 = 1.2 s, as shrink in keeps its own length whatever duration is passed.
    Interaction::show(sprite, MVAniTypeShowShrinkIn, 1.0f, 1, 0.3f,
                      engine::CallFunc::create([&] { started = seconds() - t0; }),
                      engine::CallFunc::create([&] { ended = seconds() - t0; }));
    stepSeconds(2.0f);
    EXPECT_NEAR(started, 0.0, 0.02);
    EXPECT_NEAR(ended, 1.2, 0.02);
}

TEST_F(InteractionPresets, HideWithoutTargetStaysAndRemoveLeavesTheParent) {
    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    // The hide takes the sprite out of the scene, which may hold the last reference. This one
    // keeps it alive for the checks below and is given back at the end.
    sprite->retain();
    std::unique_ptr<UnionData> remove(UnionData::create(true));
    // The third null is the target. Without one the sprite shrinks where it stands instead of
    // travelling to (0, 0).
    EXPECT_NEAR(Interaction::hideDefault(sprite, MVAniTypeHideShrinkTo, nullptr, nullptr, nullptr, remove.get()), 0.5f, 1e-4);
    stepSeconds(0.6f);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 80));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getParent(), nullptr);
    sprite->release();
}

TEST_F(InteractionPresets, EndlessTipsRepeatAfterThePauseAndOnceFormsDoNot) {
    KXSprite* forever = addSprite();
    KXSprite* once = addSprite();
    ASSERT_TRUE(forever && once);
    int foreverEnds = 0, onceEnds = 0;
    Interaction::tipWithEndFunc(forever, MVAniTypeTipPulse, engine::CallFunc::create([&] { ++foreverEnds; }));
    std::unique_ptr<UnionData> end(UnionData::create(engine::CallFunc::create([&] { ++onceEnds; })));
    Interaction::tipNotRepeat(once, MVAniTypeTipPulse, nullptr, nullptr, nullptr, nullptr, nullptr, end.get());
    stepSeconds(0.95f); // three pulses of 0.3 s
    EXPECT_EQ(foreverEnds, 1);
    EXPECT_EQ(onceEnds, 1);
    // The first run ends at 0.9 s, the second at 0.9 + 5 + 0.9 = 6.8 s. The clock now stands at
    // 6.9 s, so the end action has to have run once per round for the endless tip and once in all
    // for the other.
    stepSeconds(5.95f); // the pause of 5 s, then the next run
    EXPECT_EQ(foreverEnds, 2);
    EXPECT_EQ(onceEnds, 1);
    EXPECT_TRUE(Interaction::isTip(forever));
    EXPECT_FALSE(Interaction::isTip(once));
}

// Stopping a tip part-way puts back what its kind changed.
TEST_F(InteractionPresets, StopTipRestoresEachKind) {
    struct Row {
        MVAniTypeTip kind;
        std::function<void(KXSprite*)> check;
    };
    // What counts as restored differs by kind: a stopped blink in rests at opacity 0, its own end
    // state, and not at the 255 the sprite had before, while blink out goes back to 255.
    const std::vector<Row> rows = {
        {MVAniTypeTipPulse, [](KXSprite* s) { EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f); }},
        {MVAniTypeTipBlinkIn, [](KXSprite* s) { EXPECT_EQ(s->getOpacity(), 0); }},
        {MVAniTypeTipPicture,
         [](KXSprite* s) { EXPECT_EQ(s->getSpriteFileName(), "game/01_common/ui/cancel.png"); }},
        {MVAniTypeTipBlinkOut, [](KXSprite* s) { EXPECT_EQ(s->getOpacity(), 255); }},
        {MVAniTypeTipShake, [](KXSprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 10.0f); }},
        {MVAniTypeTipSwing, [](KXSprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 10.0f); }},
        {MVAniTypeTipFlash, [](KXSprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 10.0f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        KXSprite* sprite = addSprite(2.0f, 10.0f);
        ASSERT_NE(sprite, nullptr);
        Interaction::tip(sprite, row.kind, 0, 0, true, 5, 1, nullptr, nullptr);
        stepSeconds(0.55f);
        if (row.kind == MVAniTypeTipPicture) {
            // Makes sure that the picture was really swapped, since the check after the stop would
            // also pass for a tip that had not changed it.
            EXPECT_EQ(sprite->getSpriteFileName(), "game/01_common/ui/cancel_blink.png");
        }
        Interaction::stopTip(sprite);
        // Two more steps give a leftover action the chance to alter the sprite again before the
        // check.
        step(2);
        EXPECT_FALSE(Interaction::isTip(sprite));
        row.check(sprite);
        sprite->removeFromParent();
    }
}

TEST_F(InteractionPresets, ANewTipStopsTheFirstAndPutsItBack) {
    KXSprite* sprite = addSprite(2.0f, 10.0f);
    ASSERT_NE(sprite, nullptr);
    Interaction::tip(sprite, MVAniTypeTipShake, 0, 0, true, 5, 1, nullptr, nullptr);
    stepSeconds(0.1f);
    EXPECT_NE(sprite->getRotation(), 10.0f);
    // The kinds run under different tags, so clearing only the new tip's own tag would leave the
    // shake running beside the pulse. The rotation is compared without a step in between: the call
    // has to put it back at once, before the new tip starts.
    Interaction::tip(sprite, MVAniTypeTipPulse, 0, 0, true, 5, 1, nullptr, nullptr);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 10.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(Interaction::TAG_TIP_TURN), 0u);
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(Interaction::TAG_TIP_PULSE), 1u);
}

// A delayed preset waits in a wrapper; stopping the wrapper drops the held animation, which never starts.
TEST_F(InteractionPresets, StoppingTheWaitingWrapperDropsTheAnimation) {
    KXSprite* tipped = addSprite(2.0f);
    KXSprite* idling = addSprite(2.0f);
    ASSERT_TRUE(tipped && idling);
    int starts = 0;
    Interaction::tip(tipped, MVAniTypeTipPulse, 1.0f, 0, true, 5, 1, engine::CallFunc::create([&] { ++starts; }), nullptr);
    Interaction::idle(idling, MVAniTypeIdlePulse, 1.0f, 1, nullptr);
    // A waiting preset already counts as running, although its animation has not begun and sits
    // under the wait tag.
    EXPECT_TRUE(Interaction::isTip(tipped));
    EXPECT_TRUE(Interaction::isIdle(idling));
    EXPECT_EQ(tipped->getNumberOfRunningActionsByTag(Interaction::TAG_TIP_WAIT), 1u);
    // Stops both halfway through their 1 s delay, then runs 2 s more, long enough for an animation
    // that had slipped through to begin and call its start action.
    stepSeconds(0.5f);
    Interaction::stopTip(tipped);
    Interaction::stopIdle(idling);
    stepSeconds(2.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(tipped->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(idling->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(idling->getScaleX(), 2.0f);

    // Without the stop the held animation starts under its own tag.
    Interaction::tip(tipped, MVAniTypeTipPulse, 1.0f, 0, true, 5, 1, engine::CallFunc::create([&] { ++starts; }), nullptr);
    stepSeconds(1.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(tipped->getNumberOfRunningActionsByTag(Interaction::TAG_TIP_WAIT), 0u);
    EXPECT_EQ(tipped->getNumberOfRunningActionsByTag(Interaction::TAG_TIP_PULSE), 1u);
}

TEST_F(InteractionPresets, IdlePulsesAroundTheScaleAtTheCallAndStopPutsItBack) {
    KXSprite* sprite = addSprite(1.0f);
    ASSERT_NE(sprite, nullptr);
    // Sets the current scale apart from the saved 1.0, to tell which of the two the idle uses. The
    // peak is 1.5 * 1.05 = 1.575; based on the saved scale it would be 1.05. The stop has to
    // return to 1.5 for the same reason.
    sprite->setScale(1.5f);
    Interaction::idleDefault(sprite, MVAniTypeIdleBreath);
    stepSeconds(1.5f);
    EXPECT_NEAR(sprite->getScaleX(), 1.575f, 2e-3);
    stepSeconds(0.7f);
    Interaction::stopIdle(sprite);
    EXPECT_FALSE(Interaction::isIdle(sprite));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.5f);
}

TEST_F(InteractionPresets, MovesReportTheirLengthAndDelayedLinearMoveStaysSilentWithoutItsSound) {
    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    const Vec2 to(40, 30);
    // The reported length includes the delay: 0.5 + 0.3 = 0.8 s.
    EXPECT_NEAR(Interaction::moveDelayWithEndFunc(sprite, MVAniTypeMoveNormal, to, 0.5f, nullptr), 0.8f, 1e-4);
    EXPECT_TRUE(Interaction::isMove(sprite));
    // A second move replaces the waiting one.
    EXPECT_NEAR(Interaction::move(sprite, MVAniTypeMoveLinear, to, 0.2f, 0.5f, Vec2(10, 0), 1, nullptr, nullptr), 0.7f,
                1e-4);
    // Two moves at once would both write the position, so they share one tag and the newer one
    // replaces the older, even while that one is still waiting.
    EXPECT_EQ(sprite->getNumberOfRunningActionsByTag(Interaction::TAG_MOVE), 1u);
    stepSeconds(0.8f);
    EXPECT_FALSE(Interaction::isMove(sprite));
    // The offset is added to the target: (40, 30) + (10, 0) = (50, 30).
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 30));
    EXPECT_TRUE(Common::sound.getConParams().count("Common:sfx_02") == 0);
    // Move needs no KXBase.
    Node* plain = Node::create();
    m_scene->addChild(plain);
    EXPECT_NEAR(Interaction::moveWithEndFunc(plain, MVAniTypeMoveFast, to, nullptr), 0.2f, 1e-4);
    // Unlike a move, show depends on the scale saved in KXBase, so for a plain node it starts
    // nothing and reports 0. A null node gives 0 as well.
    EXPECT_EQ(Interaction::show(plain, MVAniTypeShowPop, 0, 1, 0.3f, nullptr, nullptr), 0.0f);
    EXPECT_EQ(Interaction::move(nullptr, MVAniTypeMoveFast, to, 0, 0, Vec2(), 1, nullptr, nullptr), 0.0f);
}

TEST_F(InteractionPresets, ScoreLabelsReadTheValueAndLeaveWhenDone) {
    // Only values above zero get a plus sign; zero stands bare and negative numbers bring their
    // own sign.
    EXPECT_EQ(Interaction::scoreText(5), "+5");
    EXPECT_EQ(Interaction::scoreText(0), "0");
    EXPECT_EQ(Interaction::scoreText(-2), "-2");

    KXSprite* sprite = addSprite();
    ASSERT_NE(sprite, nullptr);
    const std::size_t before = m_scene->getChildrenCount();
    int shown = 0;
    std::unique_ptr<UnionData> value(UnionData::create(5));
    std::unique_ptr<UnionData> count(UnionData::create(2));
    std::unique_ptr<UnionData> action(UnionData::create(engine::CallFunc::create([&] { ++shown; })));
    Interaction::scoreDefault(sprite, MVAniTypeScorePop, nullptr, nullptr, value.get(), count.get(), action.get());
    // Both labels are added at the call, to the scene and not to the sprite, though they show up
    // one after the other.
    ASSERT_EQ(m_scene->getChildrenCount(), before + 2);
    auto* label = dynamic_cast<engine::Label*>(m_scene->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+5");
    EXPECT_EQ(label->getLocalZOrder(), 99999999);
    // The one action passed in runs once per label: the first has shown by 0.1 s, the second by
    // 0.5 s. At 1.1 s both labels have removed themselves, so the child count is back where it
    // was.
    stepSeconds(0.1f);
    EXPECT_EQ(shown, 1);
    stepSeconds(0.4f);
    EXPECT_EQ(shown, 2);
    stepSeconds(0.6f);
    EXPECT_EQ(m_scene->getChildrenCount(), before);
}

} // namespace
} // namespace game_common_test
