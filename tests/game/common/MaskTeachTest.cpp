#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "game/common/hints/MaskTeach.h"
#include "tests/game/common/ServicesGLFixture.h"

namespace {

using testing_support::ImageCompare;

class MaskTeachTest : public services_test::ServicesGLFixture {
protected:
    void SetUp() override {
        ServicesGLFixture::SetUp();
        if (HasFatalFailure()) return;
        runScene(320, 240);
    }

    // A teach over the scene, counting its callbacks, with the hole placed at (160, 120).
    MaskTeach* teach(bool placeHole = true) {
        MaskTeach* mask = MaskTeach::create();
        EXPECT_NE(mask, nullptr);
        mask->setEnabled(false, false);
        mask->setEndTechCallBack([this] { ++m_ended; });
        mask->setEndTouchedCallBack([this] { ++m_touched; });
        m_scene->addChild(mask, 99);
        if (placeHole) mask->setMaskEndPos(engine::Vec2(160, 120));
        return mask;
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        down(from.x, from.y);
        step();
        move((from.x + to.x) / 2, (from.y + to.y) / 2);
        step();
        move(to.x, to.y);
        step();
        up(to.x, to.y);
        step();
    }

    int m_ended = 0;
    int m_touched = 0;
};

TEST_F(MaskTeachTest, ATeachClosesInWaitsOpensOnAClickNearTheHoleAndEnds) {
    MaskTeach* mask = teach(false);
    // Created: the darkness is the window's size, hidden; the mask layer takes no touches.
    ASSERT_NE(mask->getRenderTexture(), nullptr);
    EXPECT_EQ(mask->getRenderTexture()->getPixelsWide(), 320);
    EXPECT_EQ(mask->getRenderTexture()->getPixelsHigh(), 240);
    EXPECT_FALSE(mask->getRenderTexture()->isVisible());
    EXPECT_FALSE(mask->getMaskLayer()->isEnabled());
    EXPECT_EQ(mask->getMaskSprite(), nullptr);

    // Hole placed; a second placement only moves it.
    mask->setMaskEndPos(engine::Vec2(100, 100));
    KXSprite* hole = mask->getMaskSprite();
    ASSERT_NE(hole, nullptr);
    mask->setMaskEndPos(engine::Vec2(160, 120));
    EXPECT_EQ(mask->getMaskSprite(), hole);
    EXPECT_FALSE(hole->isVisible());
    EXPECT_FLOAT_EQ(hole->getScale(), MaskTeach::OPEN_SCALE);
    EXPECT_EQ(hole->getUserTag(), 0);
    EXPECT_EQ(hole->getBlendFunc(), (engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(hole->getParent()->convertToWorldSpace(hole->getPosition()), engine::Vec2(160, 120));

    // Closing in: drawn every frame, touches reach neither callback.
    EXPECT_TRUE(mask->beginTeach(0.6f));
    EXPECT_TRUE(mask->isRendering());
    EXPECT_TRUE(mask->getRenderTexture()->isVisible());
    step(10);
    tap(160, 120);
    step(2);
    EXPECT_EQ(m_touched, 0);
    EXPECT_LT(hole->getScale(), MaskTeach::OPEN_SCALE);

    // Waiting: every touch-down runs the end-touched callback; a click far from the hole ends nothing.
    stepSeconds(1.0f);
    EXPECT_TRUE(mask->getMaskLayer()->isEnabled());
    EXPECT_NEAR(hole->getScale(), 0.6f, 0.001f);
    tap(20, 20);
    step(2);
    EXPECT_EQ(m_touched, 1);
    EXPECT_TRUE(mask->isRendering());
    EXPECT_EQ(hole->getUserTag(), 0);
    // A drag never moves the mask layer.
    drag({40, 40}, {150, 100});
    EXPECT_EQ(m_touched, 2);
    EXPECT_EQ(mask->getMaskLayer()->getPosition(), engine::Vec2(-MaskTeach::MARGIN, -MaskTeach::MARGIN));
    EXPECT_EQ(hole->getUserTag(), 0);

    // Opening: a click within 20 of the centre.
    tap(172, 130);
    step(2);
    EXPECT_EQ(m_touched, 3);
    EXPECT_EQ(hole->getUserTag(), 1);
    EXPECT_EQ(mask->getMaskLayer()->getUserTag(), 1);
    EXPECT_FALSE(mask->isEnabled());
    EXPECT_FALSE(mask->getMaskLayer()->isEnabled());
    stepSeconds(0.5f);
    EXPECT_TRUE(mask->isRendering());
    EXPECT_GT(hole->getScale(), 0.6f);
    // A second ending does nothing.
    mask->endTouch();
    EXPECT_EQ(hole->getNumberOfRunningActions(), 1u);

    // Ended after the 0.8 s: nothing drawn, everything hidden, the callback run once.
    stepSeconds(0.4f);
    EXPECT_FALSE(mask->isRendering());
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(mask->getRenderTexture()->isVisible());
    EXPECT_FALSE(hole->isVisible());
    EXPECT_EQ(m_ended, 1);
    mask->endTeach();
    EXPECT_EQ(m_ended, 1);
    EXPECT_EQ(mask->getParent(), m_scene);
}

TEST_F(MaskTeachTest, EndingDuringTheClosingInHidesAtOnceAndTheHoleStillFinishesItsScale) {
    MaskTeach* mask = teach();
    mask->beginTeach(0.6f);
    stepSeconds(0.5f);
    mask->endTeach();
    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(mask->isRendering());
    EXPECT_FALSE(mask->isVisible());
    stepSeconds(0.6f);
    // The closing-in's end enables the mask layer under the hidden overlay; hidden, it takes no touch.
    EXPECT_TRUE(mask->getMaskLayer()->isEnabled());
    tap(20, 20);
    step(2);
    EXPECT_EQ(m_touched, 0);
    EXPECT_EQ(m_ended, 1);
}

TEST_F(MaskTeachTest, LeavingTheSceneStopsTheDrawingWithoutTheEndCallback) {
    MaskTeach* mask = teach();
    mask->retain();
    mask->beginTeach(0.6f);
    stepSeconds(0.3f);
    mask->removeFromParent();
    EXPECT_FALSE(mask->isRendering());
    stepSeconds(1.0f);
    EXPECT_EQ(m_ended, 0);
    mask->release();
}

TEST_F(MaskTeachTest, ATeachWithoutItsHoleEndsAtOnceAndRunsTheEndCallback) {
    MaskTeach* mask = teach(false);
    EXPECT_FALSE(mask->beginTeach(0.6f));
    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(mask->isRendering());
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(MaskTeachTest, TheDarknessCoversTheLayoutButForTheHole) {
    KXLayerJson* layout = KXLayerJson::create("game/json/layout_test_v2.json");
    ASSERT_NE(layout, nullptr);
    m_scene->addChild(layout);
    step();
    engine::RefPtr<engine::Image> plain(lastFrame());

    MaskTeach* mask = teach();
    // Placed at the visible origin, as a scene does; the darkness stays over the window wherever the overlay is.
    mask->setPosition(engine::Vec2(12, 8));
    mask->setMaskEndPos(engine::Vec2(160, 120));
    mask->beginTeach(0.6f);
    stepSeconds(1.1f);
    engine::Image* masked = lastFrame();
    screenshot(masked, "mask_teach.png");

    auto brightness = [](const engine::Color4B& c) { return c.r + c.g + c.b; };
    const int screenCentreRow = 240 - 120;
    // Around the hole's centre the layout shows as it is.
    EXPECT_TRUE(ImageCompare::pixelNear(*masked, 160, screenCentreRow, ImageCompare::pixel(*plain, 160, screenCentreRow), 12));
    // Far from it, in every corner, it is darkened to a fifth.
    for (auto [x, y] : {std::pair{3, 3}, std::pair{316, 3}, std::pair{3, 236}, std::pair{316, 236}, std::pair{40, 120}}) {
        const int before = brightness(ImageCompare::pixel(*plain, x, y));
        const int after = brightness(ImageCompare::pixel(*masked, x, y));
        EXPECT_NEAR(after, before / 5, 6) << x << "," << y;
    }
}

} // namespace
