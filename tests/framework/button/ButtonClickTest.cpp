#include "tests/framework/button/ButtonFixture.h"

#include <gtest/gtest.h>

namespace kxbutton_test {
namespace {

using ButtonClickTest = ButtonFixture;

// A tap through the touch input plays the button's sound key on the virtual backend, then runs the
// click callback; without a sound name only the callback runs.
TEST_F(ButtonClickTest, ClickPlaysItsSoundKey) {
    for (const std::string sound : {"click", ""}) {
        KXButton* button = addButton();
        int clicks = 0;
        button->setOnClick([&](engine::Node* node, KXTouchEvent*) {
            EXPECT_EQ(node, button);
            ++clicks;
        });
        button->setClickSoundName(sound);
        const std::size_t before = voices();
        tap(1, 100, 100);
        EXPECT_EQ(clicks, 1) << "sound '" << sound << "'";
        EXPECT_EQ(voices() - before, sound.empty() ? 0u : 1u) << "sound '" << sound << "'";
        tap(1, 300, 300);
        EXPECT_EQ(clicks, 1) << "a tap beside the button";
        button->removeFromParent();
    }
}

// With the bounce type, a click during the 0.6 s bounce is swallowed (no sound, no callback); the
// bounce runs 1.2, 1, 1.15, 1, 1.1, 1 times the saved scale in steps of 0.1 s under tag 6387.
TEST_F(ButtonClickTest, BounceTypeSwallowsClicksWhileItBounces) {
    KXButton* button = addButton();
    button->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    button->setClickSoundName("click");
    int clicks = 0;
    button->setOnClick([&](engine::Node*, KXTouchEvent*) { ++clicks; });

    tap(1, 100, 100);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(voices(), 1u);
    ASSERT_NE(button->getActionByTag(KXButton::TAG_CLICK_BOUNCE), nullptr);
    step(1);
    const float expected[] = {2.4f, 2.0f, 2.3f, 2.0f, 2.2f, 2.0f};
    for (int i = 0; i < 6; ++i) {
        stepSeconds(0.1f);
        EXPECT_TRUE(scaleIs(button, expected[i], expected[i])) << "at " << (i + 1) * 0.1f << " s";
        if (i == 2) {
            tap(1, 100, 100);
            EXPECT_EQ(clicks, 1) << "swallowed during the bounce";
        }
    }
    step(1);
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_CLICK_BOUNCE), nullptr);
    tap(1, 100, 100);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_CLICK_BOUNCE) != nullptr, true);
    EXPECT_FALSE(button->playClickAniScale()) << "one bounce at a time";
}

// The press type: a press squashes to 1.1 × 0.8 (tag 6390); leaving the button bounces back at once
// (tag 6391) and returning squashes again; the button never moves; a release on it bounces (0.07 s to
// 1.2) and reports the click, unless the finger wandered off on the way.
TEST_F(ButtonClickTest, PressTypeSquashesAndBounces) {
    KXButton* button = addButton();
    button->setClickAniType(KXButton::CLICK_ANI_PRESS);
    EXPECT_TRUE(button->isMoveAble());
    std::vector<std::string> log;
    button->setOnClick([&](engine::Node*, KXTouchEvent*) { log.push_back("click"); });
    button->setOnTouchEnded([&](engine::Node*, KXTouchEvent*) { log.push_back("ended"); });

    began(1, 100, 100);
    EXPECT_TRUE(button->isPressed());
    ASSERT_NE(button->getActionByTag(KXButton::TAG_PRESS_SQUASH), nullptr);
    stepAfterStart(0.1f);
    EXPECT_TRUE(scaleIs(button, 2.2f, 1.6f));
    ended(1, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "ended"}));
    ASSERT_NE(button->getActionByTag(KXButton::TAG_RELEASE_BOUNCE), nullptr);
    step(1);
    step(1, 0.07f);
    EXPECT_TRUE(scaleIs(button, 2.4f, 2.4f)) << "1.2 after 0.07 s";
    stepSeconds(0.6f);
    EXPECT_TRUE(scaleIs(button, 2.0f, 2.0f));
    log.clear();

    began(1, 100, 100);
    stepAfterStart(0.1f);
    moved(1, 130, 100);
    EXPECT_FALSE(button->isPressed());
    EXPECT_NE(button->getActionByTag(KXButton::TAG_RELEASE_BOUNCE), nullptr);
    stepAfterStart(0.1f);
    EXPECT_TRUE(scaleIs(button, 2.4f, 2.4f)) << "bounced back after leaving";
    moved(1, 102, 101);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getActionByTag(KXButton::TAG_RELEASE_BOUNCE), nullptr);
    stepAfterStart(0.1f);
    EXPECT_TRUE(scaleIs(button, 2.2f, 1.6f)) << "squashed again";
    EXPECT_EQ(button->getPosition(), engine::Vec2(100, 100));
    ended(1, 102, 101);
    EXPECT_EQ(log, (std::vector<std::string>{"ended"}));
    EXPECT_NE(button->getActionByTag(KXButton::TAG_RELEASE_BOUNCE), nullptr);
}

// Another click type takes back the move-ability the press type gave, so the button cannot be dragged;
// move-ability the caller asked for stays.
TEST_F(ButtonClickTest, LeavingThePressTypeTakesItsMoveAbilityBack) {
    KXButton* button = addButton();
    button->setClickAniType(KXButton::CLICK_ANI_PRESS);
    EXPECT_TRUE(button->isMoveAble());
    button->setClickAniType(KXButton::CLICK_ANI_BOUNCE);
    EXPECT_FALSE(button->isMoveAble());
    button->setOnClick([](engine::Node*, KXTouchEvent*) {});
    began(1, 100, 100);
    moved(1, 140, 130);
    ended(1, 140, 130);
    EXPECT_EQ(button->getPosition(), engine::Vec2(100, 100));

    KXButton* entering = KXButton::create("btn.png");
    entering->setClickAniType(KXButton::CLICK_ANI_PRESS);
    EXPECT_FALSE(entering->isMoveAble()) << "not running yet";
    m_scene->addChild(entering);
    EXPECT_TRUE(entering->isMoveAble());
    entering->setClickAniType(KXButton::CLICK_ANI_NONE);
    EXPECT_FALSE(entering->isMoveAble());

    KXButton* dragged = addButton(300, 300);
    dragged->setClickAniType(KXButton::CLICK_ANI_PRESS);
    dragged->setOnMoving([](engine::Node*, KXTouchEvent*) {});
    dragged->setClickAniType(KXButton::CLICK_ANI_NONE);
    EXPECT_TRUE(dragged->isMoveAble());

    KXButton* moveAble = addButton(500, 300);
    moveAble->setMoveAble(true);
    moveAble->setClickAniType(KXButton::CLICK_ANI_PRESS);
    moveAble->setClickAniType(KXButton::CLICK_ANI_NONE);
    EXPECT_TRUE(moveAble->isMoveAble()) << "was move-able before the press type";
}

} // namespace
} // namespace kxbutton_test
