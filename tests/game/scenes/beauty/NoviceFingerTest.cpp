#include "game/scenes/beauty/makeup/NoviceFinger.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/scene/Scene.h"

#include <array>

namespace beauty_test {
namespace {

using engine::Vec2;

constexpr std::array<const char*, 4> kNames = {"hideScroll", "showScroll", "gameStartPhoto", "gameEndPhoto"};

// The layer centred in the window, so its origin is 150 points right of the world's.
class NoviceFingerTest : public BeautyFixture {
protected:
    void SetUp() override {
        BeautyFixture::SetUp();
        if (HasFatalFailure()) return;
        m_finger = NoviceFinger::create();
        ASSERT_NE(m_finger, nullptr);
        m_finger->setPosition(Vec2(WIN_W / 2, WIN_H / 2));
        m_scene->addChild(m_finger);
    }
    KXSprite* sprite() const { return m_finger->getFingerSprite(); }
    bool moving() const { return sprite()->getActionByTag(NoviceFinger::MOVE_ACTION_TAG) != nullptr; }
    static int observed(const void* target) {
        int n = 0;
        for (const char* name : kNames) n += engine::NotificationCenter::getInstance()->hasObserver(target, name) ? 1 : 0;
        return n;
    }

    NoviceFinger* m_finger = nullptr;
};

// 300 points at 300 points per second: a 1 s glide from the start (in the layer's space), a 0.1 s fade
// and the pause, twice; then the finger stays hidden.
TEST_F(NoviceFingerTest, PassesGlideFadeAndRepeatTheCount) {
    EXPECT_EQ(sprite()->getOpacity(), 0);
    EXPECT_EQ(sprite()->getUserTag(), NoviceFinger::TAG_HIDDEN);
    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(500, 100), 2, 0.4f);
    step();
    EXPECT_EQ(sprite()->getOpacity(), 255);
    EXPECT_EQ(sprite()->getUserTag(), NoviceFinger::TAG_MOVING);
    EXPECT_NEAR(sprite()->getPositionY(), 100, 0.01);
    EXPECT_NEAR(sprite()->getPositionX(), 50, 6);

    stepSeconds(0.5f);
    EXPECT_NEAR(sprite()->getPositionX(), 200, 8);
    stepSeconds(0.55f);
    EXPECT_NEAR(sprite()->getPositionX(), 350, 0.01);
    EXPECT_LT(sprite()->getOpacity(), 255);
    stepSeconds(0.1f);
    EXPECT_EQ(sprite()->getOpacity(), 0);

    // The second pass starts again at the start point.
    stepSeconds(0.4f);
    EXPECT_EQ(sprite()->getOpacity(), 255);
    EXPECT_LT(sprite()->getPositionX(), 80);
    stepSeconds(1.6f);
    EXPECT_FALSE(moving());
    EXPECT_EQ(sprite()->getOpacity(), 0);
    stepSeconds(2.0f);
    EXPECT_EQ(sprite()->getOpacity(), 0);
}

// Equal points: a move of no time, so the finger blinks at the point and fades out in 0.1 s.
TEST_F(NoviceFingerTest, EqualPointsBlinkAndFade) {
    m_finger->startMoveFingerTips(Vec2(300, 300), Vec2(300, 300), 1, 0.0f);
    step();
    EXPECT_TRUE(sprite()->getPosition().equals(Vec2(150, 300), 0.01f));
    EXPECT_GT(sprite()->getOpacity(), 200);
    stepSeconds(0.15f);
    EXPECT_EQ(sprite()->getOpacity(), 0);
    EXPECT_FALSE(moving());
}

// Forever keeps passing; a negative count stops it and shows nothing; a stop in the pause ends the
// repeat at once.
TEST_F(NoviceFingerTest, ForeverNegativeCountAndStop) {
    m_finger->startMoveFingerTipsForever(Vec2(200, 100), Vec2(260, 100), 0.1f);
    stepSeconds(3.0f);
    EXPECT_TRUE(moving());

    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(500, 100), -1, 0.0f);
    EXPECT_FALSE(moving());
    stepSeconds(0.5f);
    EXPECT_EQ(sprite()->getOpacity(), 0);

    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(230, 100), 3, 2.0f);
    stepSeconds(0.5f);  // in the pause after the first pass
    ASSERT_TRUE(moving());
    m_finger->stopMoveFingerTips();
    EXPECT_FALSE(moving());
    EXPECT_EQ(sprite()->getUserTag(), NoviceFinger::TAG_HIDDEN);
    stepSeconds(3.0f);
    EXPECT_EQ(sprite()->getOpacity(), 0);
}

// The delayed start waits; the forever start runs two passes, then again every two moves plus the delay.
TEST_F(NoviceFingerTest, DelayedStarts) {
    m_finger->delayStartMoveFingerTips(Vec2(200, 100), Vec2(500, 100), 1, 0.0f, 1.0f);
    stepSeconds(0.9f);
    EXPECT_FALSE(moving());
    stepSeconds(0.2f);
    EXPECT_TRUE(moving());
    m_finger->stopMoveFingerTips();

    // Moves of 0.2 s: passes of 0.3 s; after the 0.5 s delay two passes, and new pairs 0.9 s apart.
    int starts = 0;
    bool wasOpaque = false;
    m_finger->delayStartMoveFingerTipsForever(Vec2(200, 100), Vec2(260, 100), 0.0f, 0.5f);
    for (int i = 0; i < 180; ++i) {  // 3 s
        step();
        const bool opaque = sprite()->getOpacity() == 255;
        if (opaque && !wasOpaque) ++starts;
        wasOpaque = opaque;
    }
    // Pairs at 0.5, 1.4, 2.3 s: six passes.
    EXPECT_EQ(starts, 6);
}

// The layer listens only while it is in the scene: none before, all four while entered, none after
// leaving or being destroyed, and all four again after entering a second time.
TEST_F(NoviceFingerTest, ListensOnlyWhileInTheScene) {
    EXPECT_EQ(observed(m_finger), 4);
    auto* center = engine::NotificationCenter::getInstance();

    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(500, 100), 1, 0.0f);
    center->postNotification("hideScroll");
    EXPECT_FALSE(moving());
    EXPECT_FALSE(sprite()->isVisible());
    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(500, 100), 1, 0.0f);
    center->postNotification("showScroll");
    EXPECT_FALSE(moving());
    EXPECT_TRUE(sprite()->isVisible());
    m_finger->startMoveFingerTips(Vec2(200, 100), Vec2(500, 100), 1, 0.0f);
    center->postNotification("gameStartPhoto");
    EXPECT_FALSE(moving());

    engine::RefPtr<NoviceFinger> held(m_finger);
    m_finger->removeFromParent();
    EXPECT_EQ(observed(m_finger), 0);
    m_scene->addChild(m_finger);
    EXPECT_EQ(observed(m_finger), 4);

    // Never entered, then destroyed: nothing is left behind to call a freed layer.
    const void* lonely = nullptr;
    {
        engine::RefPtr<NoviceFinger> other(NoviceFinger::create());
        lonely = other.get();
        EXPECT_EQ(observed(lonely), 0);
        m_scene->addChild(other.get());
        other->removeFromParent();
    }
    m_pool.clear();
    EXPECT_EQ(observed(lonely), 0);
    center->postNotification("hideScroll");
}

} // namespace
} // namespace beauty_test
