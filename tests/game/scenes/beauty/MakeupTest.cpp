// The make-up scene: the Next press per mode, the final stars, the freckles' cleared share, the part flags,
// and, on a built scene, the hint timing, a scripted wipe read back from the render and painting.

#include "game/scenes/beauty/P003.h"
#include "game/scenes/beauty/NoviceFinger.h"
#include "tests/game/scenes/beauty/BeautyFixture.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"

namespace beauty_test {
namespace {

TEST(MakeupNext, EachModeAndProgressTakesItsStep) {
    const struct {
        int mode;
        bool photo;
        int count;
        bool frames;
        P003::NextAction_e action;
    } cases[] = {
        {P003::MODE_EYEBROW, false, 0, false, P003::NEXT_END_STEP2},
        {P003::MODE_STICKER, false, 0, false, P003::NEXT_END_STEP2},
        {P003::MODE_FRAMES, false, 0, false, P003::NEXT_FRAMES},
        {P003::MODE_FRAMES, false, 1, true, P003::NEXT_PHOTO},
        {P003::MODE_FRAMES, true, 2, true, P003::NEXT_STARS},
        // A press after the stars' press does not hand the face over a second time.
        {P003::MODE_FRAMES, false, 3, true, P003::NEXT_NOTHING},
        // Nothing outside steps 2 and 3.
        {P003::MODE_WIPE, false, 0, false, P003::NEXT_NOTHING},
        {P003::MODE_WIPED, false, 0, false, P003::NEXT_NOTHING},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P003::nextAction(c.mode, c.photo, c.count, c.frames), c.action)
            << "mode " << c.mode << " photo " << c.photo << " count " << c.count;
}

TEST(MakeupStars, ThirdPickGivesThreeElseTheLitStars) {
    const struct {
        int picks, lit, stars;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {2, 1, 1}, {1, 2, 2}, {3, 0, 3}, {3, 1, 3}, {5, 2, 3}, {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(P003::finalStarsFor(c.picks, c.lit), c.stars) << c.picks << " " << c.lit;
}

TEST(MakeupWipe, ClearedShareCountsOnlyTheFreckles) {
    EXPECT_FLOAT_EQ(P003::clearedShare(0.8f, 0.8f), 0.0f);
    EXPECT_FLOAT_EQ(P003::clearedShare(0.98f, 0.8f), 0.9f);
    EXPECT_FLOAT_EQ(P003::clearedShare(1.0f, 0.8f), 1.0f);
    // A picture without freckles is clear at once, without a division by zero.
    EXPECT_FLOAT_EQ(P003::clearedShare(1.0f, 1.0f), 1.0f);
}

TEST(MakeupParts, ModesMapToTheFiveFlagsAndKeysToCategories) {
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_EYEBROW), 0);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_STICKER), 4);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_FRAMES), -1);
    EXPECT_EQ(P003::partIndexOfMode(P003::MODE_WIPE), -1);
    EXPECT_EQ(P003::StringName("p003_mouth"), 3);
    EXPECT_EQ(P003::StringName("p003_frame"), -1);
}

// The scene, exposed for its state.
class OpenP003 : public P003 {
public:
    static OpenP003* create() {
        auto* scene = new OpenP003();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    using P003::m_busy;
    using P003::m_colourIndex;
    using P003::m_mode;
};

class MakeupSceneTest : public BeautyFixture {
protected:
    OpenP003* build() {
        // The render textures draw through the director's renderer.
        director()->setRenderer(m_renderer.get());
        m_makeup = OpenP003::create();
        EXPECT_NE(m_makeup, nullptr);
        if (m_makeup) m_scene->addChild(m_makeup);
        return m_makeup;
    }
    void TearDown() override {
        m_makeup = nullptr;
        director()->setRenderer(nullptr);
        BeautyFixture::TearDown();
    }
    // One touch on a node's callbacks: began at a, moved through the points, ended at the last.
    static void drag(KXBase* node, const std::vector<engine::Vec2>& points) {
        engine::Touch touch;
        touch.setTouchInfo(1, points.front(), points.front());
        KXTouchEvent event;
        event.touch = &touch;
        ASSERT_TRUE(node->getOnTouchAble()(node->nodeInstance(), &event));
        for (const engine::Vec2& p : points) {
            touch.setTouchInfo(1, p, p);
            node->getOnWillMoveTo()(node->nodeInstance(), &event);
        }
        node->getOnTouchEnded()(node->nodeInstance(), &event);
    }
    OpenP003* m_makeup = nullptr;
};

TEST_F(MakeupSceneTest, WipingOutsideTheFrecklesNeverCountsAndWipingThemClearsTheStep) {
    ASSERT_NE(build(), nullptr);
    m_makeup->initStep1();
    ASSERT_NE(m_makeup->getWipeRender(), nullptr);
    step();
    const engine::Vec2 freckles = m_makeup->getFace()->getBoneWorldPosition("queban");
    // Far from the freckles: nothing is cleared.
    drag(m_makeup->getSponge(), {freckles + engine::Vec2(0, 260), freckles + engine::Vec2(60, 260)});
    m_makeup->update_freckle(0);
    EXPECT_LT(m_makeup->currentClearedShare(), 0.01f);
    // Back and forth over the freckles.
    std::vector<engine::Vec2> strokes;
    for (float y = -90; y <= 90; y += 12)
        for (float x = -200; x <= 200; x += 40) strokes.push_back(freckles + engine::Vec2(y > 0 ? x : -x, y));
    drag(m_makeup->getSponge(), strokes);
    m_makeup->update_freckle(0);
    EXPECT_GE(m_makeup->currentClearedShare(), P003::CLEAR_SHARE);
    EXPECT_TRUE(m_makeup->areFrecklesCleared());
}

TEST_F(MakeupSceneTest, HintsFirstAfterFourSecondsThenEverySeven) {
    ASSERT_NE(build(), nullptr);
    m_makeup->initFingerLayer();
    step();
    NoviceFinger* finger = m_makeup->getFinger();
    ASSERT_NE(finger, nullptr);
    auto moving = [&] { return finger->getFingerSprite()->getUserTag() == NoviceFinger::TAG_MOVING; };
    m_makeup->scheduleHint(0);
    stepSeconds(3.9f);
    EXPECT_FALSE(moving());
    stepSeconds(0.2f);
    EXPECT_TRUE(moving());
    m_makeup->stopMoveFingerTips();
    stepSeconds(6.8f);
    EXPECT_FALSE(moving());
    stepSeconds(0.3f);
    EXPECT_TRUE(moving());
}

} // namespace
} // namespace beauty_test
