/*
 * Runs the whole game without a window and checks the host around it: the frame count, scripts
 * with screenshots and expectations, the store option, the screen geometry and the seeding. A test
 * fills HostOptions, builds a GameApp and a HostRunner, calls start with a headless GL context and
 * then runHeadless with a script. The result is 0 for a clean run and 1 when a script line failed.
 * Game state is global, so it is reset before and after a test, and the clock is virtual in
 * between.
 */
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/GameApp.h"
#include "game/common/Common.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/shell/P007.h"
#include "game/shell/PBase.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/canvas/KXSharedRandom.h"
#include "MVFramework/utils/KXUtils.h"
#include "game/common/helpers/GameUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameReset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

using namespace engine;

namespace {

class HeadlessHost : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = testing_support::makeTempFolder("host-test-");
        // Virtual time is switched on before any game object exists, so splash and title timing
        // follow the frames and not the speed of the machine.
        Clock::useVirtual(true);
        m_options.mode = HostOptions::Mode_e::HEADLESS;
        m_options.dataDir = m_folder + "data";
        m_options.resourceDir = RESOURCE_DIR;
        resetGame();
    }
    void TearDown() override {
        // Reset comes first, while the data folder still exists and the clock is still virtual;
        // the folder is removed last.
        resetGame();
        Clock::useVirtual(false);
        testing_support::removeFolder(m_folder);
    }
    static void resetGame() { testing_support::resetGameState(); }

    std::string m_folder;
    HostOptions m_options;
};

TEST_F(HeadlessHost, TheGameShowsTheTitleAfterTheSplashAndKeepsRunning) {
    m_options.frames = 300; // five seconds
    m_options.screenshotAtEnd = m_folder + "end.png";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 30 screenshot " + m_folder + "splash.png\n", error)) << error;
    {
        // App and runner live in their own block, so both are destroyed before the pictures are
        // read back.
        GameApp app;
        HostRunner runner(m_options, app);
        auto context = HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(runner.start(std::move(context)));
        EXPECT_EQ(runner.runHeadless(script), 0);
        EXPECT_FALSE(Director::getInstance()->isEnded());
        // 300 frames are enough to get past the splash; the title is recognised by its node name
        // in the running scene.
        EXPECT_NE(findNodeByName(Director::getInstance()->getRunningScene(), P007::NODE_NAME), nullptr);
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), "zh-cn/");
    }
    Image* shot = Image::create();
    ASSERT_TRUE(shot->initWithImageFile(m_folder + "end.png"));
    // The picture has the full design size, 1663 by 768.
    EXPECT_EQ(shot->getWidth(), 1663);
    EXPECT_EQ(shot->getHeight(), 768);
    EXPECT_TRUE(Image::create()->initWithImageFile(m_folder + "splash.png"));
}

// With a screenshot folder, a script's pictures go inside it, subfolders made, and nowhere else.
TEST_F(HeadlessHost, ScriptScreenshotsStayInsideTheirFolder) {
    m_options.frames = 4;
    m_options.screenshotDir = m_folder + "shots";
    // shots/sub is made beforehand so that "sub/../../up.png" would really lead somewhere: from
    // shots/sub two steps up is m_folder. The folder "deeper" is not made here, so the run has to
    // create it.
    FileUtils::createDirectory(m_folder + "shots/sub");
    const std::string outside[] = {"../escaped.png", m_folder + "absolute.png", "sub/../../up.png", "sub//x.png"};
    std::string text = "at 2 screenshot sub/deeper/inside.png\n";
    for (const std::string& name : outside) text += "at 2 screenshot " + name + "\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    GameApp app;
    HostRunner runner(m_options, app);
    ASSERT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
    EXPECT_EQ(runner.runHeadless(script), 1); // the refused lines fail the run
    EXPECT_TRUE(Image::create()->initWithImageFile(m_folder + "shots/sub/deeper/inside.png"));
    // The places where the refused names would have landed, relative to m_folder. "sub//x.png"
    // would stay inside the folder and is refused all the same.
    for (const char* written : {"escaped.png", "absolute.png", "up.png", "shots/sub/x.png"})
        EXPECT_FALSE(std::filesystem::exists(m_folder + written)) << written;
}

TEST_F(HeadlessHost, TheStoreOptionReachesTheGame) {
    m_options.frames = 2;
    m_options.storeName = "Huawei_InTouch";
    GameApp app;
    HostRunner runner(m_options, app);
    ASSERT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
    // An empty script only lets the frames run.
    EXPECT_EQ(runner.runHeadless(InputScript()), 0);
    EXPECT_EQ(KXUtils::getPlatformStoreName(), "Huawei_InTouch");
}

TEST_F(HeadlessHost, TheDesignShapedDesktopWindowHasNoNotchInset) {
    m_options.frames = 2;
    GameApp app;
    HostRunner runner(m_options, app);
    ASSERT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
    EXPECT_EQ(runner.runHeadless(InputScript()), 0);
    EXPECT_EQ(Common::getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(Common::getVisibleSize(), Size(1663, 768));
}

TEST_F(HeadlessHost, ExpectLinesCheckNodesAndTheGamesValues) {
    m_options.frames = 350;
    GameApp app;
    HostRunner runner(m_options, app);
    ASSERT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
    InputScript failing;
    std::string error;
    // Frame 10 is still in the splash, so the title node is missing and this line makes the run
    // return 1. The run goes on through its 350 frames, which brings up the title for the checks
    // below.
    ASSERT_TRUE(failing.parse("at 10 expect node P007", error)) << error;
    EXPECT_EQ(runner.runHeadless(failing), 1);
    struct Case {
        const char* line;
        bool holds;
    } cases[] = {
        {"at 0 expect node P007", true},
        {"at 0 expect nonode P007", false},
        {"at 0 expect nonode NoSuchNode", true},
        {"at 0 expect hearts 0", true},
        {"at 0 expect hearts 7", false},
        {"at 0 expect weather sunny", false},
    };
    for (const Case& c : cases) {
        InputScript script;
        ASSERT_TRUE(script.parse(c.line, error)) << error;
        // The run is over, so each command is put straight to the runner and judged against the
        // state now; "at 0" is there only because a line needs a frame. An unknown subject such as
        // weather counts as not holding.
        EXPECT_EQ(runner.expect(script.commands().front()), c.holds) << c.line;
    }
}

TEST_F(HeadlessHost, AHeadlessRunSeedsEveryRandomSource) {
    // Starts a fresh game with the given seed, runs no frames, and draws from three sources: the
    // shuffle of eight numbers, std::rand and KXSharedRandom. One unseeded source would be enough
    // to make two equal runs differ.
    auto draws = [this](std::optional<std::uint32_t> seed) {
        m_options.frames = 1;
        m_options.seed = seed;
        GameApp app;
        HostRunner runner(m_options, app);
        EXPECT_TRUE(runner.start(HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight)));
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        GameUtils::MakeRandomVector(list);
        list.push_back(std::rand());
        // Scaled to an integer up to a million so it fits the same list: 0.25 becomes 250000.
        list.push_back(static_cast<int>(KXSharedRandom::random01() * 1e6f));
        return list;
    };
    // A headless run with no seed given behaves as if the seed were 1, so it can be repeated as
    // well.
    EXPECT_EQ(draws(std::nullopt), draws(1u));
    EXPECT_EQ(draws(9u), draws(9u));
    EXPECT_NE(draws(9u), draws(10u));
}

} // namespace
