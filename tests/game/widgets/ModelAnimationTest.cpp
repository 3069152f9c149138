// The character's idle-time animations, tap reactions and thought bubble, on the virtual clock.

#include "MVFramework/base/KXTouchEvent.h"
#include "engine/events/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "game/common/motion/TNActionHelper.h"
#include "game/config/ModelConfig.h"
#include "tests/game/widgets/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace widgets_test {
namespace {

// Adds a frame-by-frame watch on track 0, so tests can measure when an animation begins and not
// just whether it runs.
class ModelAnimationTest : public ModelFixture {
protected:
    // Steps frames for `seconds` and returns the times (seconds from now) at which `name` became the
    // animation last started on track 0.
    std::vector<float> startsOf(Model* model, const std::string& name, float seconds) {
        std::vector<float> starts;
        // Starting from the current name keeps an animation that already runs out of the result. A
        // start shows as a change of name, so the same animation started twice in a row counts
        // once.
        std::string last = lastOnTrack0(model);
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 1; i <= frames; ++i) {
            step();
            const std::string now = lastOnTrack0(model);
            if (now != last && now == name) starts.push_back(static_cast<float>(i) / 60.0f);
            last = now;
        }
        return starts;
    }
};

TEST_F(ModelAnimationTest, SwitchesTakeEffectAtOnceOnlyForIdleTimeAnimationsBelowOneHundredthOfASecond) {
    Model* a = addModel("dorra");
    // The interval is cut to whole seconds, 10.5 to 10. The second call finds the animations
    // already on and leaves the 10 in place although it passes 20.
    a->setAutoAnimationEnable(true, 0.0f, 10.5f);
    EXPECT_TRUE(a->m_autoAnimationEnabled) << "a delay of 0 switches within the call";
    EXPECT_EQ(a->m_autoInterval, 10);
    a->setAutoAnimationEnable(true, 0.0f, 20.0f);
    EXPECT_EQ(a->m_autoInterval, 10) << "switching on again keeps the interval";

    // This character stands at x 400, away from the tap at 800 further down, which is meant for
    // the first one.
    Model* b = addModel("dorra", 400);
    b->setAutoAnimationEnable(true, 0.01f, 13.0f);
    EXPECT_FALSE(b->m_autoAnimationEnabled) << "0.01 s is a delay";
    step(2); // the action's first frame only starts it
    EXPECT_TRUE(b->m_autoAnimationEnabled);
    // Switching off obeys the delay too: still on after 1.9 s, off after 2.1 s.
    b->setAutoAnimationEnable(false, 2.0f, 13.0f);
    stepSeconds(1.9f);
    EXPECT_TRUE(b->m_autoAnimationEnabled);
    stepSeconds(0.2f);
    EXPECT_FALSE(b->m_autoAnimationEnabled);

    // Tap reactions switch on a later frame, also with a delay of 0: a tap at once does nothing yet.
    a->setClickAnimationNames({"aniNod"});
    a->setClickAnimationEnable(true, 0.0f);
    // Unlike the idle-time switch above, this one needs a frame, so code that enables taps cannot
    // count on a reaction within the same frame.
    EXPECT_FALSE(a->m_clickAnimationEnabled);
    tap(800, 400);
    EXPECT_EQ(lastOnTrack0(a), "aniIdle");
    step();
    EXPECT_TRUE(a->m_clickAnimationEnabled);
}

TEST_F(ModelAnimationTest, IdleTimeAnimationsWaitTheIntervalAfterTheLastOneEvenWhenTheWallClockGoesBack) {
    // The clock is later set back by a billion seconds. A wait measured on wall time would then
    // see a negative elapsed time and stall, so the gaps below show that the interval runs on
    // stepped time.
    engine::Clock::setWallOverride(2'000'000'000);
    Model* dorra = addModel("dorra");
    dorra->setAutoAnimationNames({"aniNod"});
    dorra->setAutoAnimationEnable(true, 0.0f, 13.0f);
    // The first comes at the first end of the two-second idle loop; each later one after the one-second
    // nod and 13 s of idle loops, at the next end of a loop.
    std::vector<float> starts = startsOf(dorra, "aniNod", 20.0f);
    engine::Clock::setWallOverride(1'000'000'000);
    // The helper counts from its own call, so the second batch is moved by the 20 s already
    // watched. The gap across the clock change is checked like the others.
    for (float t : startsOf(dorra, "aniNod", 30.0f)) starts.push_back(t + 20.0f);
    // Even with the longest gap of 16 s the starts fall at 2, 18 and 34 s, so 50 s hold at least
    // three.
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 2.0f, 0.05f);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // The lower bound is the one-second nod plus the 13 s interval; the upper one adds a whole
        // two-second idle loop, because a start waits for the end of the running loop. The 0.05 s
        // are three frames of slack.
        EXPECT_GE(starts[i] - starts[i - 1], 14.0f - 0.05f) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 16.0f + 0.05f) << i;
    }
    // Switched off, none comes.
    dorra->setAutoAnimationEnable(false, 0.0f, 13.0f);
    // 20 s is longer than the longest gap of 16 s, so an animation still switched on would have
    // shown up.
    EXPECT_TRUE(startsOf(dorra, "aniNod", 20.0f).empty());
}

TEST_F(ModelAnimationTest, TapsPlayTheTapAnimationsInTurnAndNeverCutOne) {
    Model* dorra = addModel("dorra");
    dorra->setClickAnimationNames({"aniSmile", "aniNod"});
    dorra->setClickAnimationEnable(true, 0.0f);
    step();
    tap(800, 400);
    // The index moves on before it is used: from 0 to 1 on the first tap, and back round to 0 on
    // the next accepted one.
    EXPECT_EQ(lastOnTrack0(dorra), "aniNod") << "the first tap plays the second name";
    stepSeconds(0.5f);
    tap(800, 400);
    EXPECT_EQ(dorra->m_clickIndex, 1) << "a tap during a reaction is ignored";
    // 1.1 s after the tap the one-second nod is over and idle runs again, which is what makes the
    // next tap count.
    stepSeconds(0.6f);
    EXPECT_EQ(lastOnTrack0(dorra), "aniIdle");
    tap(800, 400);
    EXPECT_EQ(lastOnTrack0(dorra), "aniSmile");
    stepSeconds(1.5f);

    // On the skirt but outside the model's box: nothing.
    ASSERT_EQ(lastOnTrack0(dorra), "aniIdle");
    tap(912, 242);
    EXPECT_EQ(lastOnTrack0(dorra), "aniIdle");

    // One name plays on every tap.
    dorra->setClickAnimationNames({"aniWow"});
    for (int i = 0; i < 2; ++i) {
        tap(800, 400);
        EXPECT_EQ(lastOnTrack0(dorra), "aniWow") << i;
        stepSeconds(1.6f);
        EXPECT_EQ(lastOnTrack0(dorra), "aniIdle") << i;
    }
}

TEST_F(ModelAnimationTest, TheTapParticleStartsRightOfTheMouthOrForPetsRightOfAndBelowTheCentre) {
    Model* dorra = addModel("dorra", 500);
    Model* pig = addModel("pig", 1200);
    for (Model* model : {dorra, pig}) {
        model->m_tapParticle = "particles/unlock.plist";
        model->setClickAnimationFromConfig();
        model->setClickAnimationEnable(true, 0.0f);
    }
    step();
    // Searches the direct children only, so the position found is in the character's own
    // coordinates and can be compared with its box.
    auto particleOf = [](Model* model) -> engine::ParticleSystemQuad* {
        for (engine::Node* child : model->getChildren())
            if (auto* particle = dynamic_cast<engine::ParticleSystemQuad*>(child)) return particle;
        return nullptr;
    };
    tap(500, 400);
    tap(1200, 130);
    engine::ParticleSystemQuad* atMouth = particleOf(dorra);
    engine::ParticleSystemQuad* atPig = particleOf(pig);
    ASSERT_NE(atMouth, nullptr);
    ASSERT_NE(atPig, nullptr);
    // The princess's mouth bone "zui" is about 522 up her skeleton, in the middle of her 180-wide box.
    EXPECT_NEAR(atMouth->getPosition().x, 90 + 80, 8);
    EXPECT_NEAR(atMouth->getPosition().y, 522, 12);
    // No bone is involved here, so the match is exact: the 300 by 420 box gives 230 across and 180
    // up.
    EXPECT_EQ(atPig->getPosition(), engine::Vec2(300 / 2 + 80, 420 / 2 - 30));
    EXPECT_EQ(atPig->getGlobalZOrder(), 5.0f);
    EXPECT_EQ(atPig->getLocalZOrder(), 200);
}

TEST_F(ModelAnimationTest, SpecialAndOnceAnimationsGoBackToIdle) {
    Model* dorra = addModel("dorra");
    dorra->playSpecialAnimation("aniWand", false);
    EXPECT_EQ(lastOnTrack0(dorra), "aniWand");
    // The wand animation is still running, so the unforced call is dropped and not queued; the
    // forced call after it replaces the wand at once.
    dorra->playSpecialAnimation("aniNod", false);
    EXPECT_EQ(lastOnTrack0(dorra), "aniWand") << "without force only from idle";
    dorra->playSpecialAnimation("aniNod", true);
    EXPECT_EQ(lastOnTrack0(dorra), "aniNod");
    stepSeconds(1.1f);
    EXPECT_EQ(lastOnTrack0(dorra), "aniIdle");

    int called = 0;
    dorra->setClickAnimationNames({"aniSmile"});
    dorra->playAnimationOnceFromConfig(false, [&] { ++called; });
    EXPECT_EQ(lastOnTrack0(dorra), "aniSmile");
    // Not from idle: the callback runs at once.
    dorra->playAnimationOnceFromConfig(false, [&] { called += 10; });
    EXPECT_EQ(called, 10);
    stepSeconds(1.45f);
    EXPECT_EQ(called, 11) << "after the 1.4 s smile";
}

TEST_F(ModelAnimationTest, CountedNameListsNeverReachPastTheNamesGiven) {
    Model* dorra = addModel("dorra");
    // The count is a limit on the names taken, not a promise: 5 with two names gives two, 1 gives
    // just the first and 0 leaves the list empty.
    dorra->setClickAnimationNames(5, "aniNod", "aniWow");
    EXPECT_EQ(dorra->m_clickAnimations, (std::vector<std::string>{"aniNod", "aniWow"}));
    dorra->setClickAnimationNames(1, "aniNod", "aniWow");
    EXPECT_EQ(dorra->m_clickAnimations, (std::vector<std::string>{"aniNod"}));
    dorra->setAutoAnimationNames(0, "aniNod");
    EXPECT_TRUE(dorra->m_autoAnimations.empty());
    dorra->setAutoAnimationFromConfig();
    EXPECT_EQ(dorra->m_autoAnimations.size(), 6u);
}

TEST_F(ModelAnimationTest, ASecondFingerStartsAPinchOnlyWhenTheCharacterAgrees) {
    for (bool agree : {false, true}) {
        Model* dorra = addModel("dorra");
        dorra->setZoomAble(true, false);
        int asked = 0;
        dorra->m_onSecondTouchAble = [&](Model* model, KXTouchEvent* event) {
            // Adds 1 only if the right character and the second finger's touch arrive, so a total
            // of 1 covers both the number of calls and their arguments. The order of the
            // conditions keeps null pointers from being followed.
            asked += model == dorra && event && event->touch && event->touch->getId() == 2;
            return agree;
        };
        input()->touchBegan(1, {800, 400}, engine::TouchInput::Space_e::DESIGN);
        input()->touchBegan(2, {850, 450}, engine::TouchInput::Space_e::DESIGN);
        EXPECT_EQ(asked, 1) << agree;
        EXPECT_EQ(dorra->isTwoFingers(), agree);
        // Both fingers are lifted and the character is removed before the next pass, so no open
        // touch or old character takes part in it.
        input()->touchEnded(2, {850, 450}, engine::TouchInput::Space_e::DESIGN);
        input()->touchEnded(1, {800, 400}, engine::TouchInput::Space_e::DESIGN);
        dorra->removeFromParent();
        step();
    }
}

class ModelBubbleTest : public ModelFixture {
protected:
    // The table row is shared by later tests, so the display time changed in a test is set back to
    // 101. The other bubble test relies on a value of at least 100.
    void TearDown() override {
        if (ModelConfig* row = ConfigDataTemplate<ModelConfig>::row("dorra")) row->bubbleShowTime = 101;
        ModelFixture::TearDown();
    }
};

TEST_F(ModelBubbleTest, TheBubblePopsInShowsItsPictureForTheDisplayTimeAndPopsOutForThePause) {
    ConfigDataTemplate<ModelConfig>::row("dorra")->bubbleShowTime = 2.7f; // whole seconds: 2
    Model* dorra = addModel("dorra");
    KXSkeletonAnimation* bubble = dorra->getIdealBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), dorra->m_skeleton.get());
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(82, 638));
    EXPECT_EQ(bubble->getScaleX(), -1.0f);
    EXPECT_FALSE(bubble->isVisible());
    engine::Node* icon = engine::Node::create();
    bubble->addChild(icon);
    int shown = 0;
    dorra->m_onIdeaBubbleShown = [&](KXSkeletonAnimation* b) { shown += b == bubble; };

    // The bubble node turns visible within the call, while its picture stays hidden until the
    // start animation has played.
    dorra->startPopIdeaBubble(0.5f, false);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FALSE(icon->isVisible());
    stepSeconds(0.25f);
    EXPECT_FALSE(dorra->isPopIdeaVisible());
    stepSeconds(0.5f); // 0.75: popped in, the picture still hidden during aniStart (0.5 s)
    EXPECT_TRUE(dorra->isPopIdeaVisible());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_NE(icon->getActionByTag(TNActionHelper::TAG_BREATH), nullptr) << "the bubble's children breathe";
    stepSeconds(0.75f); // 1.5
    EXPECT_TRUE(icon->isVisible());
    stepSeconds(1.75f); // 3.25: 2 s after the picture showed, popped out
    EXPECT_FALSE(dorra->isPopIdeaVisible());
    EXPECT_FALSE(icon->isVisible());
    // The bubble was gone by 3.25 s, so the 8 s pause ends by 11.25 s at the latest; the checks at
    // 10.75 and 11.25 s enclose the second appearance.
    stepSeconds(7.5f); // 10.75: still pausing (8 s)
    EXPECT_FALSE(dorra->isPopIdeaVisible());
    EXPECT_EQ(shown, 1);
    stepSeconds(0.5f); // 11.25
    EXPECT_TRUE(dorra->isPopIdeaVisible());
    EXPECT_EQ(shown, 2);

    // Ending works within the call. The bubble node itself stays visible, so isPopIdeaVisible, and
    // not the node's visibility, tells whether the bubble is up.
    dorra->endPopIdeaBubble();
    EXPECT_FALSE(dorra->isPopIdeaVisible());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(bubble->isVisible());
    // The two appearances lie less than 11 s apart, so a cycle still running would have brought
    // the bubble back within 20 s.
    stepSeconds(20);
    EXPECT_FALSE(dorra->isPopIdeaVisible()) << "the cycle ended";
}

TEST_F(ModelBubbleTest, ADisplayTimeOfOneHundredSecondsOrMoreNeverPopsOutByItself) {
    Model* dorra = addModel("dorra");
    KXSkeletonAnimation* bubble = dorra->getIdealBubble();
    engine::Node* icon = engine::Node::create();
    bubble->addChild(icon);
    dorra->startPopIdeaBubble(0.0f, true);
    // Each round takes 600 frames of a sixth of a second, 100 s, far beyond the row's display time
    // even in the first rounds together.
    for (int i = 0; i < 30; ++i) step(600, 1.0f / 6.0f); // 3000 s in big frames
    EXPECT_TRUE(dorra->isPopIdeaVisible());
    EXPECT_TRUE(icon->isVisible());

    // A tap on the character bounces the bubble's picture, which breathes again 0.6 s later.
    dorra->setClickAnimationNames({"aniNod"});
    dorra->setClickAnimationEnable(true, 0.0f);
    step(2);
    tap(800, 400);
    // The bounce takes the place of the breathing instead of running beside it; at 0.7 s the
    // breathing has been started again.
    EXPECT_NE(icon->getActionByTag(TNActionHelper::TAG_BOUNCE), nullptr);
    EXPECT_EQ(icon->getActionByTag(TNActionHelper::TAG_BREATH), nullptr);
    stepSeconds(0.7f);
    EXPECT_NE(icon->getActionByTag(TNActionHelper::TAG_BREATH), nullptr);
}

} // namespace
} // namespace widgets_test
