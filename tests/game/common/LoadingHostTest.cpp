/*
 * Runs a small application through the headless host, from launch to the last frame, and checks
 * the outcome of two scene switches. The application starts its switches with delayed calls, while
 * the input script only takes a screenshot on the way. Afterwards the test reads the flow state,
 * the running scene and the build counts, then decodes the screenshot from disk.
 */
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "engine/platform/Application.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "tests/game/common/LoadingFixture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace loading_test {
namespace {

// Starts in the hub, goes to the princess dress-up after 0.5 s and back to the hub after 4.4 s; the hub
// preloads a real layout on the preloader's workers.
class SwitchingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::FileUtils::getInstance()->setSearchPaths({"zh-cn/", ""});
        TestScenes::registerAll();
        TestScenes::reset();
        // Set after reset(), which empties the preloader map. The first hub is built directly
        // below, so this runs only when the second switch loads the hub.
        TestScenes::s_preloaders[GameNumber_Hub] = [] {
            KXLayerJsonPreload::getInstance()->asyncPreload("game/json/sample_v2.json", nullptr, nullptr);
        };
        engine::Scene* hub = engine::Scene::create();
        // Calls the factory without a switch; this is the first of the two hub builds the test
        // counts.
        hub->addChild(TestScenes::build(GameNumber_Hub));
        engine::Director::getInstance()->runWithScene(hub);
        KXUtils::delayExecute(0.5f, [](float) { Loading::gotoScene(GameNumber_PrincessDress, nullptr); });
        // Has to come after the first switch has ended, since a switch requested while another is
        // running is refused.
        KXUtils::delayExecute(4.4f, [](float) { Loading::gotoScene(GameNumber_Hub, nullptr); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(LoadingHostTest, AHeadlessRunSwitchesBetweenTwoScenesThroughTheLoadingScreen) {
    const std::string folder = testing_support::makeTempFolder("loading-host-");
    // Lies outside the temporary folder, so the picture remains after that folder is removed.
    const std::string shots = std::string(TEST_BINARY_DIR) + "/../screenshots/";
    std::filesystem::create_directories(shots);
    engine::Clock::useVirtual(true);
    HostOptions options;
    options.mode = HostOptions::Mode_e::HEADLESS;
    // At 60 frames a second this is about 8.8 s, which leaves some 4.4 s for the switch that
    // starts at 4.4 s.
    options.frames = 530;
    options.dataDir = folder + "data";
    options.resourceDir = RESOURCE_DIR;
    InputScript script;
    std::string error;
    // Frame 110: the loading screen has faded in and its hearts are popping.
    ASSERT_TRUE(script.parse("at 110 screenshot " + shots + "loading.png\n", error)) << error;
    {
        SwitchingApplication app;
        HostRunner runner(options, app);
        auto context = engine::HeadlessGLContext::create(options.frameWidth, options.frameHeight);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(runner.start(std::move(context)));
        EXPECT_EQ(runner.runHeadless(script), 0);
        EXPECT_FALSE(flowState().m_isLoading);
        EXPECT_NE(findNodeByName(engine::Director::getInstance()->getRunningScene(), "scene_9"), nullptr);
        // The run starts and ends in the hub, so the scene's name alone would also match if no
        // switch had happened. The build counts show that both did.
        EXPECT_EQ(TestScenes::s_builds[GameNumber_PrincessDress].size(), 1u);
        EXPECT_EQ(TestScenes::s_builds[GameNumber_Hub].size(), 2u);
        // Ends the preloader and finishes the texture loads while the runner and the application
        // still exist; both are destroyed at the end of this block.
        KXLayerJsonPreload::destroyInstance();
        engine::TextureCache::getInstance()->finishAsyncLoads();
    }
    engine::Image* shot = engine::Image::create();
    ASSERT_TRUE(shot->initWithImageFile(shots + "loading.png"));
    // Fixes the place of the sample below: row 20, column 800 is pixel 20 * 1663 + 800 = 34060,
    // which is byte 136240 with alpha and 102180 without.
    ASSERT_EQ(shot->getWidth(), 1663);
    // The top left is sky: blue above red, and far from the black of a fade.
    const std::uint8_t* sky = shot->getData() + (20 * shot->getWidth() + 800) * (shot->hasAlpha() ? 4 : 3);
    EXPECT_GT(sky[2], 150);
    EXPECT_GT(sky[2], sky[0]);
    // The clock setting is process-wide, so later tests get the real clock back.
    engine::Clock::useVirtual(false);
    testing_support::removeFolder(folder);
}

} // namespace
} // namespace loading_test
