/*
 * Launches the whole game headless on a virtual clock, skips the title's intro by script, then
 * opens the developer's menu and taps an entry that loads the title again. Both scripts run on one
 * HostRunner, so the second starts from the scene the first one left. The game keeps its state in
 * process-wide objects, which the fixture therefore resets before and after the test. Screenshots
 * are read back at the end to show that something was drawn.
 */
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/GameApp.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/BuildSettings.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/shell/P007.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"
#include "game/shell/TestGameMenu.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The game from launch in the headless host with the developer's menu switched on, driven by scripts,
// with a picture of each step under build/screenshots/title_debug_menu/.
class TitleRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = testing_support::makeTempFolder("title-run-");
        // The pictures go outside the temporary folder, so they remain after TearDown for someone
        // to look at.
        m_shots = std::string(RESOURCE_DIR) + "/../screenshots/title_debug_menu/";
        FileUtils::createDirectory(m_shots);
        Clock::useVirtual(true);
        m_options.mode = HostOptions::Mode_e::HEADLESS;
        m_options.dataDir = m_folder + "data";
        m_options.resourceDir = RESOURCE_DIR;
        resetGame();
    }
    void TearDown() override {
        resetGame();
        // Starting with debugMenu switches this setting on and resetGame does not touch it, so it
        // is put back here; otherwise later tests in the same process would run with the
        // developer's menu.
        BuildSettings::setDebugApp(false);
        Clock::useVirtual(false);
        testing_support::removeFolder(m_folder);
    }
    static void resetGame() {
        KXUtils::resetState();
        KXSettings::resetToDefaults();
        resetConfigState();
        ConfigLanguageSetting::release();
        GameSaveData::destroy();
        resetSceneState();
        resetFlowState();
        FileUtils::getInstance()->setSearchPaths({""});
    }
    static InputScript script(const std::string& text) {
        InputScript parsed;
        std::string error;
        // A fatal ASSERT cannot be used in a function that returns a value, so a script that does
        // not parse marks the test as failed but the run goes on.
        EXPECT_TRUE(parsed.parse(text, error)) << error;
        return parsed;
    }
    static Node* running(const std::string& name) {
        // Only the scene running now is searched, so a result is good until the next scene change.
        // Callers cast it with dynamic_cast, which gives null both for a missing node and for one
        // of another type.
        return findNodeByName(Director::getInstance()->getRunningScene(), name);
    }
    // Every picture exists, has the frame's size and is not one flat colour.
    void expectPictures(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Image* shot = Image::create();
            // This ASSERT leaves only the helper: the remaining names are skipped, while the
            // calling test continues.
            ASSERT_TRUE(shot->initWithImageFile(m_shots + name));
            EXPECT_EQ(shot->getWidth(), m_options.frameWidth);
            const unsigned char* data = shot->getData();
            bool varied = false;
            // Compares red, green and blue of every 97th pixel with the first pixel, at four bytes
            // a pixel, and stops at the first difference. As 97 does not divide usual widths such
            // as 1024, the samples wander across the columns instead of staying in one.
            for (int i = 4; i < shot->getWidth() * shot->getHeight() * 4 && !varied; i += 4 * 97)
                varied = data[i] != data[0] || data[i + 1] != data[1] || data[i + 2] != data[2];
            EXPECT_TRUE(varied);
        }
    }

    std::string m_folder;
    std::string m_shots;
    HostOptions m_options;
};

// With the developer's menu switched on the jump list opens over the title (where the for-parents page
// would) and jumps to a registered scene: here the title again, built by the registry.
TEST_F(TitleRun, TheDeveloperMenuJumpsToARegisteredScene) {
    m_options.debugMenu = true;
    // Both scripts must fit into this length: their last commands are at frames 380 and 470, the
    // latter with ten frames to spare.
    m_options.frames = 480;
    const std::string s = m_shots;
    GameApp app;
    HostRunner runner(m_options, app);
    ASSERT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
    EXPECT_TRUE(BuildSettings::isDebugApp());
    EXPECT_EQ(runner.runHeadless(script("at 380 tap " + std::string(P007::SKIP_NAME) + "\n")), 0);
    auto* first = dynamic_cast<P007*>(running(P007::NODE_NAME));
    ASSERT_NE(first, nullptr);
    // The tap on skip has hidden the intro. This is the state that tells the old title from the
    // new one below.
    EXPECT_FALSE(first->getIntroLayout()->isVisible());
    // The menu is opened by a direct call between the two runs, so it is already there when the
    // second script taps in it.
    ASSERT_NE(TestGameMenu::show(), nullptr);
    // The picture at 100 is taken 30 frames after the tap, during loading; the one at 470 leaves
    // 400 frames for the title to arrive.
    EXPECT_EQ(runner.runHeadless(script("at 60 screenshot " + s + "1_menu.png\n"
                                        "at 70 tap " + TestGameMenu::itemName(7) + "\n"
                                        "at 100 screenshot " + s + "2_loading.png\n"
                                        "at 470 screenshot " + s + "3_title.png\n")),
              0);
    // A new title, telling its story again.
    auto* second = dynamic_cast<P007*>(running(P007::NODE_NAME));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getIntroLayout(), nullptr);
    EXPECT_TRUE(second->getIntroLayout()->isVisible());
    expectPictures({"1_menu.png", "2_loading.png", "3_title.png"});
}

} // namespace
