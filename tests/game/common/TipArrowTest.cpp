/*
 * Drives arrow sprites through a stepped scene and compares position, rotation, scale, visibility
 * and opacity at chosen times. The fixture starts a 640 by 480 scene, arrow() adds a sprite with
 * known values to it, and expectAtRest() compares a sprite with those same values. The tests play
 * an animation, step the clock and look again, so their sample times depend on the animation
 * lengths. Helper values and expected numbers have to change together.
 */
#include "game/common/hints/TipArrowSprite.h"
#include "game/common/motion/UnionData.h"

#include <memory>
#include "tests/game/common/ServicesGLFixture.h"

namespace {

class TipArrow : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before a scene is run on a half-built fixture.
        if (HasFatalFailure()) return;
        runScene(640, 480);
    }

    // Uses EXPECT_NE because gtest's fatal assertions cannot be used in a function that returns a
    // value. The position and the default scale are the figures expectAtRest() repeats.
    TipArrowSprite* arrow(float rotation = 30, float scale = 1.5f) {
        TipArrowSprite* made = TipArrowSprite::create(nullptr, engine::Vec2(300, 200), rotation, scale);
        EXPECT_NE(made, nullptr);
        m_scene->addChild(made);
        return made;
    }
    // Rest means hidden and fully transparent as well as back in place. The rotation is a
    // parameter because callers create arrows that may end at another angle than they began.
    static void expectAtRest(TipArrowSprite* arrow, float rotation, const std::string& what) {
        EXPECT_NEAR(arrow->getPositionX(), 300, 0.01f) << what;
        EXPECT_NEAR(arrow->getPositionY(), 200, 0.01f) << what;
        EXPECT_NEAR(arrow->getRotation(), rotation, 0.01f) << what;
        EXPECT_NEAR(arrow->getScaleX(), 1.5f, 0.001f) << what;
        EXPECT_NEAR(arrow->getScaleY(), 1.5f, 0.001f) << what;
        EXPECT_FALSE(arrow->isVisible()) << what;
        EXPECT_EQ(arrow->getOpacity(), 0) << what;
    }
};

TEST_F(TipArrow, EveryAnimationPlayedOnceShowsAndEndsHiddenAtItsRestPose) {
    const struct {
        MVAniTypeArrow type;
        const char* name;
        float rotationAfter;
    } cases[] = {
        {MVAniTypeArrowPoke, "poke", 30},
        {MVAniTypeArrowPulse, "pulse", 0},  // the pulse leaves rotation 0 until the next stop
        {MVAniTypeArrowSlide, "slide", 30},
        {MVAniTypeArrowTurn, "turn", 30},
        {MVAniTypeArrowJump, "jump", 30},
    };
    for (const auto& c : cases) {
        TipArrowSprite* tip = arrow();
        expectAtRest(tip, 30, std::string(c.name) + " before");
        tip->playTipAniNotRapeat(c.type);
        stepSeconds(0.3f);
        EXPECT_TRUE(tip->isVisible()) << c.name;
        EXPECT_GT(tip->getOpacity(), 0) << c.name;
        // The 5.3 s in total outlast all five animations. The count of running actions below then
        // tells a finished animation from one that is merely hidden between two passes.
        stepSeconds(5.0f);
        expectAtRest(tip, c.rotationAfter, std::string(c.name) + " after");
        EXPECT_EQ(tip->getNumberOfRunningActions(), 0u) << c.name;
        // Stopping has work to do even after the animation ended by itself: it brings the pulse's
        // rotation from 0 back to 30.
        tip->stopTipAni();
        expectAtRest(tip, 30, std::string(c.name) + " stopped");
        tip->removeFromParent();
    }
}

TEST_F(TipArrow, ANewAnimationStartsFromTheRestPoseSoTheyNeverAddUp) {
    TipArrowSprite* tip = arrow();
    tip->playTipAniNotRapeat(MVAniTypeArrowJump);
    stepSeconds(1.2f);
    EXPECT_GT(tip->getPositionX(), 310);
    tip->playTipAniNotRapeat(MVAniTypeArrowPoke);
    // No step lies between the play call and this check, so the return from beyond x = 310 to 300
    // has to happen inside the call, not on the next frame.
    expectAtRest(tip, 30, "restarted");
    // An unknown type only stops.
    tip->playTipAni(static_cast<MVAniTypeArrow>(7), true, 0, 3, 1);
    step(2);
    expectAtRest(tip, 30, "unknown");
}

TEST_F(TipArrow, TheSlideMovesItsDistanceAgainstTheArrowsDirection) {
    // The default distance is 50, and at the sample time the arrow has covered 25 of it: at
    // rotation 0, x is 300 - 25 = 275; at rotation 90, y is 200 + 25 = 225.
    const struct {
        float rotation;
        engine::Vec2 towards;
    } cases[] = {
        {0, {-1, 0}},  // pointing right, slides left
        {90, {0, 1}},  // pointing down (clockwise), slides up
    };
    for (const auto& c : cases) {
        TipArrowSprite* tip = arrow(c.rotation);
        tip->playTipAniNotRapeat(MVAniTypeArrowSlide);
        step(1);
        stepSeconds(0.5f);
        EXPECT_NEAR(tip->getPositionX(), 300 + 25 * c.towards.x, 0.5f) << c.rotation;
        EXPECT_NEAR(tip->getPositionY(), 200 + 25 * c.towards.y, 0.5f) << c.rotation;
        tip->removeFromParent();
    }
    TipArrowSprite* tip = arrow();
    EXPECT_FLOAT_EQ(tip->getmoveDistance(), -50);
    // resetMoveDistance() returns the sprite for chaining and stores a negative distance for
    // either sign: 30 becomes -30 and -12 stays -12. setmoveDistance() keeps the value as given.
    EXPECT_EQ(tip->resetMoveDistance(30), tip);
    EXPECT_FLOAT_EQ(tip->getmoveDistance(), -30);
    tip->resetMoveDistance(-12);
    EXPECT_FLOAT_EQ(tip->getmoveDistance(), -12);
    tip->setmoveDistance(20);
    EXPECT_FLOAT_EQ(tip->getmoveDistance(), 20);
}

TEST_F(TipArrow, AFlippedArrowTurnsTheOtherWay) {
    for (bool flipped : {false, true}) {
        // Starting from rotation 0 makes the angle read after 0.9 s the turn itself.
        TipArrowSprite* tip = arrow(0);
        tip->setFlippedX(flipped);
        tip->playTipAniNotRapeat(MVAniTypeArrowTurn);
        step(1);
        stepSeconds(0.9f);
        EXPECT_NEAR(tip->getRotation(), flipped ? -40.5f : 40.5f, 0.5f) << flipped;
        tip->removeFromParent();
    }
}

TEST_F(TipArrow, ADelayedLoopWaitsThenRepeatsAfterItsPause) {
    TipArrowSprite* tip = arrow();
    tip->playTipAniDelay(MVAniTypeArrowPulse, 1.0f);
    stepSeconds(0.8f);
    EXPECT_FALSE(tip->isVisible());
    stepSeconds(0.5f);  // 1.3 s: the pulse runs
    EXPECT_TRUE(tip->isVisible());
    stepSeconds(1.5f);  // 2.8 s: done (1.5 s), pausing 3 s
    EXPECT_FALSE(tip->isVisible());
    stepSeconds(2.5f);  // 5.3 s
    EXPECT_FALSE(tip->isVisible());
    stepSeconds(0.5f);  // 5.8 s: the second pass
    EXPECT_TRUE(tip->isVisible());
    tip->stopTipAni();
    expectAtRest(tip, 30, "stopped");
    // Pulse and pause make a cycle of 4.5 s, with passes due at 1.0, 5.5 and 10.0 s. This step
    // ends at 10.8 s, inside the third pass, so a loop that survived the stop would be visible
    // here.
    stepSeconds(5.0f);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(TipArrow, DefaultValuesOfTheWrongKindCountAsAbsent) {
    const std::unique_ptr<UnionData> once(UnionData::create(false));
    const std::unique_ptr<UnionData> halfSecond(UnionData::create(0.5f));
    // An int where a bool or a float is wanted. A delay of 2 s would keep the arrow hidden at 0.3
    // s, so seeing it then shows that the value was ignored.
    const std::unique_ptr<UnionData> wrongKind(UnionData::create(2));
    // In the last row the passes run from 0.5 to 2.0 s and from 2.5 to 4.0 s, so the arrow is
    // hidden at 0.3 s and visible at 3.0 s. Its null repeat therefore counts as looping.
    const struct {
        const UnionData* repeat;
        const UnionData* delay;
        const UnionData* pause;
        bool visibleAtStart;  // the pulse (1.5 s) runs unless delayed
        bool visibleAt3s;     // only a loop with a 0.5 s pause is in its second pass
    } cases[] = {
        {nullptr, nullptr, nullptr, true, false},
        {once.get(), nullptr, nullptr, true, false},
        {wrongKind.get(), wrongKind.get(), wrongKind.get(), true, false},
        {nullptr, halfSecond.get(), halfSecond.get(), false, true},
    };
    for (const auto& c : cases) {
        TipArrowSprite* tip = arrow();
        tip->playTipAniDefault(MVAniTypeArrowPulse, c.repeat, c.delay, c.pause);
        stepSeconds(0.3f);
        EXPECT_EQ(tip->isVisible(), c.visibleAtStart);
        stepSeconds(2.7f);
        EXPECT_EQ(tip->isVisible(), c.visibleAt3s);
        tip->removeFromParent();
    }
}

TEST_F(TipArrow, AnArrowTakesTheReplacedSpritesPlaceAndZOrder) {
    KXSprite* old = KXSprite::create(TipArrowSprite::DEFAULT_PICTURE, true);
    ASSERT_NE(old, nullptr);
    old->setPosition(engine::Vec2(50, 60));
    old->setRotation(15);
    m_scene->addChild(old, 5);
    // Creating from a sprite takes the old one out of its parent but leaves the new arrow without
    // one, so the caller has to add it.
    TipArrowSprite* tip = TipArrowSprite::create(old);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(tip->getPosition(), engine::Vec2(50, 60));
    EXPECT_FLOAT_EQ(tip->getSavedRotation(), 15);
    EXPECT_EQ(tip->getLocalZOrder(), 5);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->getOpacity(), 0);
}

} // namespace
