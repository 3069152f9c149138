#include "tests/framework/button/ButtonFixture.h"

#include <gtest/gtest.h>

namespace kxbutton_test {
namespace {

using ButtonAnimationTest = ButtonFixture;

// Each idle type, from the end of the enter transition, relative to the scale saved then (2), under tag
// 6388: a bounce after 5 s, breathing down to 0.8 over 1 s, a wobble of x then y; type 0 runs nothing.
TEST_F(ButtonAnimationTest, IdleTypesOverSteppedFrames) {
    struct Sample {
        float t, x, y;
    };
    struct Case {
        int type;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {KXButton::NORMAL_ANI_BOUNCE, {{5.0f, 2, 2}, {5.1f, 2.4f, 2.4f}, {5.2f, 2, 2}, {5.3f, 2.3f, 2.3f}, {5.6f, 2, 2}, {10.7f, 2.4f, 2.4f}}},
        {KXButton::NORMAL_ANI_BREATH, {{0.5f, 1.8f, 1.8f}, {1.0f, 1.6f, 1.6f}, {2.0f, 2, 2}, {3.0f, 1.6f, 1.6f}}},
        {KXButton::NORMAL_ANI_WOBBLE, {{1.0f, 1.9f, 2}, {2.0f, 2, 1.9f}, {3.0f, 1.9f, 2}}},
        {KXButton::NORMAL_ANI_NONE, {{1.0f, 2, 2}, {6.0f, 2, 2}}},
    };
    for (const Case& c : cases) {
        KXButton* button = KXButton::create("btn.png");
        button->setNormalAniType(c.type);
        button->setScale(2.0f);
        m_scene->addChild(button);
        EXPECT_FLOAT_EQ(button->getSavedScale(), 2.0f);
        EXPECT_EQ(button->getActionByTag(KXButton::TAG_IDLE) != nullptr, c.type != KXButton::NORMAL_ANI_NONE);
        step(1);
        float now = 0;
        for (const Sample& s : c.samples) {
            stepSeconds(s.t - now);
            now = s.t;
            EXPECT_TRUE(scaleIs(button, s.x, s.y)) << "type " << c.type << " at " << s.t << " s";
        }
        button->removeFromParent();
    }
}

// A click bounce stops the idle animation and starts it again from the saved scale when it ends;
// switching the idle type to 0 on a running button stops it for good.
TEST_F(ButtonAnimationTest, ClickBounceRestartsTheIdleAnimation) {
    KXButton* button = addButton();
    button->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    button->setNormalAniType(KXButton::NORMAL_ANI_WOBBLE);
    button->setOnClick([](engine::Node*, KXTouchEvent*) {});
    stepAfterStart(0.5f);
    tap(1, 100, 100);
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_IDLE), nullptr);
    stepAfterStart(0.6f);
    step(1);
    EXPECT_TRUE(scaleIs(button, 2, 2, 0.01f));
    ASSERT_NE(button->getActionByTag(KXButton::TAG_IDLE), nullptr);
    stepSeconds(1.0f);
    EXPECT_TRUE(scaleIs(button, 1.9f, 2, 0.01f)) << "the wobble from the saved scale";

    button->setNormalAniType(KXButton::NORMAL_ANI_NONE);
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_IDLE), nullptr);
    const float x = button->getScaleX(), y = button->getScaleY();
    stepSeconds(2.0f);
    EXPECT_TRUE(scaleIs(button, x, y));
}

// Every enter transition saves the scale again and restarts the idle animation from it.
TEST_F(ButtonAnimationTest, EachEntrySavesTheScale) {
    KXButton* button = addButton(100, 100, 1.0f);
    button->setNormalAniType(KXButton::NORMAL_ANI_BREATH);
    button->retain();
    button->removeFromParent();
    button->setScale(3.0f);
    m_scene->addChild(button);
    button->release();
    EXPECT_FLOAT_EQ(button->getSavedScale(), 3.0f);
    EXPECT_EQ(button->getNumberOfRunningActionsByTag(KXButton::TAG_IDLE), 1u);
    stepAfterStart(1.0f);
    EXPECT_TRUE(scaleIs(button, 2.4f, 2.4f));
}

// The jump (tag 6389) stops the idle animation and hops 5 units up and down three times, then waits 3 s.
TEST_F(ButtonAnimationTest, JumpOverSteppedFrames) {
    KXButton* button = addButton();
    button->setNormalAniType(KXButton::NORMAL_ANI_BREATH);
    button->playJumpAni();
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_IDLE), nullptr);
    ASSERT_NE(button->getActionByTag(KXButton::TAG_JUMP), nullptr);
    const struct {
        float t, y;
    } samples[] = {{0.3f, 105}, {0.6f, 100}, {0.9f, 95}, {1.2f, 100}, {1.5f, 105}, {3.6f, 100}, {5.0f, 100}, {6.6f, 100}, {6.9f, 105}};
    step(1);
    float now = 0;
    for (const auto& s : samples) {
        stepSeconds(s.t - now);
        now = s.t;
        EXPECT_NEAR(button->getPositionY(), s.y, 0.01f) << "at " << s.t << " s";
        EXPECT_FLOAT_EQ(button->getPositionX(), 100);
    }
}

} // namespace
} // namespace kxbutton_test
