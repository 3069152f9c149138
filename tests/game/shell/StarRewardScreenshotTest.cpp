// The star reward and a celebration effect of a scene on the scene base, drawn headless on Mesa and
// written to build/screenshots/star/ for looking at.
#include "tests/game/shell/ServicesScene.h"

#include "game/common/Common.h"

#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameReset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game_shell_test {
namespace {

// A nail-salon stand-in that, half a second after it has entered, wins three stars or plays an effect.
class StarRewardApplication : public engine::Application {
public:
    explicit StarRewardApplication(bool effect) : m_effect(effect) {}
    bool applicationDidFinishLaunching() override {
        engine::FileUtils::getInstance()->setSearchPaths({"zh-cn/", ""});
        ServicesScene* layer = ServicesScene::create(GameNumber_Nail, GameNumber_Nail, "game/json/hub_standin.json");
        if (!layer) return false;
        layer->addButtons();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        KXUtils::delayExecute(0.5f, [this, layer](float) {
            if (m_effect)
                layer->showEffect(40, [this] { m_handedBack = true; });
            else
                layer->showStar(3, [this] { m_handedBack = true; });
        });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillTerminate() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
    }
    bool m_effect;
    bool m_handedBack = false;
};

void resetGame() {
    // Skeletons keep their atlas pages' textures, which belong to the GL context of the run that read them.
    KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    testing_support::resetGameState();
}

// Runs the stand-in headless for 4 s with a screenshot at the frame; the picture, or null without one.
engine::Image* runAndShoot(bool effect, int frame, const std::string& file) {
    const std::string folder = testing_support::makeTempFolder("star-reward-");
    const std::string shots = std::string(TEST_BINARY_DIR) + "/../screenshots/star/";
    std::filesystem::create_directories(shots);
    engine::Clock::useVirtual(true);
    resetGame();
    HostOptions options;
    options.mode = HostOptions::Mode_e::HEADLESS;
    options.frames = 240;
    options.dataDir = folder + "data";
    options.resourceDir = RESOURCE_DIR;
    InputScript script;
    std::string error;
    EXPECT_TRUE(script.parse("at " + std::to_string(frame) + " screenshot " + shots + file + "\n", error)) << error;
    StarRewardApplication app(effect);
    {
        HostRunner runner(options, app);
        auto context = engine::HeadlessGLContext::create(options.frameWidth, options.frameHeight);
        EXPECT_NE(context, nullptr);
        if (context && runner.start(std::move(context))) {
            EXPECT_EQ(runner.runHeadless(script), 0);
        }
    }
    EXPECT_TRUE(app.m_handedBack);
    resetGame();
    engine::Clock::useVirtual(false);
    testing_support::removeFolder(folder);
    engine::Image* shot = engine::Image::create();
    return shot->initWithImageFile(shots + file) ? shot : nullptr;
}

TEST(StarRewardScreenshotTest, ThreeStarsOverTheScene) {
    // Frame 150: 2 s after the reward began, the third star has popped and the prince cheers.
    engine::Image* shot = runAndShoot(false, 150, "three_stars.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 1663);
    ASSERT_EQ(shot->getHeight(), 768);
    // The middle star is gold: red and green high, blue low. Its centre stands 488 points above the
    // bottom (the stars' node at 340, its bone 50 higher, the picture 85 × 1.15 above the bone).
    const int bytes = shot->hasAlpha() ? 4 : 3;
    const std::uint8_t* gold = shot->getData() + ((768 - 488) * 1663 + 832) * bytes;
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 150);
    EXPECT_LT(gold[2], 140);
}

TEST(StarRewardScreenshotTest, AnEffectOverTheZoomedScene) {
    // Frame 90: the first effect (hearts) is in its idle over the layout zoomed to 1.3.
    engine::Image* shot = runAndShoot(true, 90, "effect.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 1663);
}

} // namespace
} // namespace game_shell_test
