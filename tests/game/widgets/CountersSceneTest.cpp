#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"
#include "game/widgets/Heart.h"
#include "game/widgets/StarProgressBar.h"
#include "tests/game/widgets/CountersFixture.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/image/Image.h"
#include "engine/scene/Scene.h"
#include "tests/support/ImageCompare.h"

#include <filesystem>

namespace widgets_counters_test {
namespace {

using engine::Vec2;

// A scene of the base with a number and, behind the frame, the princess's world.
class CountersScene : public PBase {
public:
    static CountersScene* create(GameNumber number) {
        auto* scene = new CountersScene(number);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    GameNumber getGameNumber() override { return m_number; }
    Heart* heart() const { return m_heart; }

private:
    explicit CountersScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

class CountersSceneTest : public CountersFixture {
protected:
    void TearDown() override {
        resetSceneState();
        resetFlowState();
        CountersFixture::TearDown();
    }
    CountersScene* show(GameNumber number) {
        CountersScene* layer = CountersScene::create(number);
        if (!layer) return nullptr;
        if (KXSprite* world = KXSprite::create("game/shell/princess_world.png", true)) {
            world->setPosition(WIN_W / 2, WIN_H / 2);
            layer->addChild(world, -1);
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director()->replaceScene(scene);
        step(2);
        return layer;
    }
};

TEST_F(CountersSceneTest, EveryGameHasTheCounterAndTheMiniGamesTheBar) {
    const struct {
        GameNumber number;
        bool bar;
    } rows[] = {{GameNumber_Makeup, true}, {GameNumber_MusicStage, true}, {GameNumber_Title, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        CountersScene* scene = show(row.number);
        ASSERT_NE(scene, nullptr);
        Heart* heart = scene->heart();
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->getParent(), scene->getTopLayer());
        EXPECT_EQ(heart->getLocalZOrder(), PBase::HEART_COUNTER_Z_ORDER);
        // Its place is the corner grid's left column 2, row 1; it waits above the screen.
        const Vec2 origin = Common::getVisibleOrigin();
        EXPECT_EQ(heart->getSavedPosition(), Vec2(origin.x + 156, origin.y + Common::getVisibleSize().height - 60));
        EXPECT_GT(heart->getPositionY(), WIN_H);
        // A mini-game brings it in with the corner buttons; the title leaves it parked.
        EXPECT_EQ(heart->getUserString(), row.bar ? "btn_visible" : "btn_hide");
        EXPECT_EQ(heart->getClickAniType(), KXButton::CLICK_ANI_BOUNCE);
        EXPECT_EQ(heart->getNormalAniType(), KXButton::NORMAL_ANI_WOBBLE);

        StarProgressBar* bar = scene->getStarProgressBar();
        EXPECT_EQ(bar != nullptr, row.bar);
        if (bar) {
            EXPECT_EQ(bar->getParent(), scene);
            EXPECT_EQ(bar->getDirection(), DIRECTION_LEFT);
        }
    }
}

// The make-up scene with its star bar at two stars and hearts flying into the counter, written to
// build/screenshots/counters/two_stars.png.
TEST_F(CountersSceneTest, TwoStarsAndHeartsOnTheirWay) {
    setFrameSize(static_cast<int>(WIN_W), static_cast<int>(WIN_H));
    save()->setGameHeartCnt(12, false);
    CountersScene* scene = show(GameNumber_Makeup);
    ASSERT_NE(scene, nullptr);
    StarProgressBar* bar = scene->getStarProgressBar();
    Heart* heart = scene->heart();
    ASSERT_TRUE(bar && heart);

    bar->show(true, 1.0f, false);
    stepSeconds(1.6f);
    // The corner buttons' entrance is the scene base's own service; the counter is put at its place.
    heart->stopAllActions();
    heart->setPosition(heart->getSavedPosition());
    bar->lightToStar(1, true, true);
    stepSeconds(0.8f);
    bar->lightToStar(2, true, true);
    stepSeconds(0.8f);
    heart->addHeart(Vec2(830, 300), Vec2::ZERO, 5, nullptr);
    stepSeconds(0.55f);
    EXPECT_EQ(bar->getStarCount(), 2);
    EXPECT_EQ(balance(), 17);

    beginFrame(engine::Color4F(1, 1, 1, 1));
    director()->getRunningScene()->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    ASSERT_NE(frame, nullptr);
    const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/counters/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame->saveToFile(folder + "two_stars.png", false));

    // Gold at the first two stars, grey at the third (the image's row 0 is at the top).
    auto at = [&](KXSprite* star) {
        const Vec2 p = star->getParent()->convertToWorldSpace(star->getPosition());
        return testing_support::ImageCompare::pixel(*frame, static_cast<int>(p.x), static_cast<int>(WIN_H - p.y));
    };
    for (int i = 0; i < 2; ++i) {
        const engine::Color4B c = at(bar->getStar(i));
        EXPECT_GT(c.r, 200);
        EXPECT_GT(c.g, 160);
        EXPECT_LT(c.b, 120);
    }
    const engine::Color4B grey = at(bar->getStar(2));
    EXPECT_LT(std::abs(static_cast<int>(grey.r) - static_cast<int>(grey.b)), 30);
}

} // namespace
} // namespace widgets_counters_test
