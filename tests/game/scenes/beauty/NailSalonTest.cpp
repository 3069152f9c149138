/*
 * Runs the nail salon scene on stepped time and calls its handlers directly, with no touch input.
 * The fixture adds the scene to the running one, steps once, then ends the talk by hand, because
 * both tests work through the hand layer that must exist after it. One test follows the idle voice
 * by its tagged action, the other follows the next button from hidden to pressed.
 */
#include "game/scenes/beauty/nails/P004.h"

#include "tests/game/scenes/beauty/BeautyFixture.h"
#include "game/scenes/beauty/nails/HandLayer.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace beauty_test {
namespace {

// The salon, with the talk's end reachable.
class OpenP004 : public P004 {
public:
    // Two-phase creation: a failed init deletes the scene and returns null, which SetUp's assert
    // catches. On success the scene is autoreleased, so it has to be added to a parent to stay
    // alive.
    static OpenP004* create() {
        auto* scene = new OpenP004();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    using P004::onNpcTalkEnd;
};

class NailSalonTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        // A fatal assert in the base SetUp returns only from that function, so this one must stop
        // by itself.
        if (HasFatalFailure()) return;
        director()->setRenderer(m_renderer.get());
        m_salon = OpenP004::create();
        ASSERT_NE(m_salon, nullptr);
        m_scene->addChild(m_salon);
        step();
        m_salon->onNpcTalkEnd();
        ASSERT_NE(m_salon->getHand(), nullptr);
        step();
    }
    void TearDown() override {
        m_salon = nullptr;
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }
    OpenP004* m_salon = nullptr;
};

TEST_F(NailSalonTest, IdleVoiceComesEveryTwentySecondsWithoutInput) {
    engine::Action* first = m_salon->getActionByTag(P004::IDLE_ACTION_TAG);
    ASSERT_NE(first, nullptr);
    // 19.8 s stays just short of the 20 s wait; the 0.4 s below brings it to about 20.2 s.
    stepSeconds(19.8f);
    EXPECT_EQ(m_salon->getActionByTag(P004::IDLE_ACTION_TAG), first);
    // At 20 s it speaks and arms the next one.
    stepSeconds(0.4f);
    engine::Action* second = m_salon->getActionByTag(P004::IDLE_ACTION_TAG);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A handler that stops the voice leaves it silent until the next handled action.
    m_salon->SoundStop();
    EXPECT_EQ(m_salon->getActionByTag(P004::IDLE_ACTION_TAG), nullptr);
    // Longer than one full 20 s wait, so a voice still armed would show.
    stepSeconds(25.0f);
    EXPECT_EQ(m_salon->getActionByTag(P004::IDLE_ACTION_TAG), nullptr);
    m_salon->getHand()->SoundFor();
    EXPECT_NE(m_salon->getActionByTag(P004::IDLE_ACTION_TAG), nullptr);
}

TEST_F(NailSalonTest, NextComesInWithTheWristPickerThenGivesThePhoto) {
    KXButton* next = m_salon->getNextButton();
    ASSERT_NE(next, nullptr);
    stepSeconds(2.0f);
    EXPECT_FALSE(next->isVisible());
    engine::RefPtr<KXSprite> bracelet(KXSprite::create());
    bracelet->setUserString(HandLayer::BRACELET);
    bracelet->setUserTag(2);
    m_salon->getHand()->onClickWristStyleScrollItem(bracelet.get(), nullptr);
    stepSeconds(1.0f);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(m_salon->getHand()->getBracelets().size(), 1u);

    m_salon->onNextButtonClick(next, nullptr);
    EXPECT_TRUE(m_salon->isNextPressedOnce());
    stepSeconds(2.0f);
    EXPECT_TRUE(next->isEnabled());
}

} // namespace
} // namespace beauty_test
