#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "host/DemoApplication.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(HeadlessHost, ScriptedTouchReachesAListenerAndTheFrameIsWritten) {
    std::string folder = testing_support::makeTempFolder("host-test-");
    Clock::useVirtual(true);
    HostOptions options;
    options.mode = HostOptions::Mode_e::HEADLESS;
    options.frames = 20;
    options.dataDir = folder + "data";
    options.screenshotAtEnd = folder + "end.png";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 5 down 1 300 500\nat 6 move 1 400 450\nat 7 up 1 400 450\nat 8 screenshot " + folder +
                                 "mid.png\n",
                             error))
        << error;
    {
        DemoApplication app;
        HostRunner runner(options, app);
        auto context = HeadlessGLContext::create(options.frameWidth, options.frameHeight);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(runner.start(std::move(context)));
        EXPECT_EQ(runner.runHeadless(script), 0);
        Node* marker = findNodeByName(Director::getInstance()->getRunningScene(), "marker");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getPosition(), Vec2(400, 450));
        EXPECT_TRUE(FileUtils::isDirectoryExist(options.dataDir));
    }
    Image* shot = Image::create();
    ASSERT_TRUE(shot->initWithImageFile(folder + "end.png"));
    EXPECT_EQ(shot->getWidth(), 1663);
    EXPECT_EQ(shot->getHeight(), 768);
    Image* mid = Image::create();
    EXPECT_TRUE(mid->initWithImageFile(folder + "mid.png"));
    Clock::useVirtual(false);
    testing_support::removeFolder(folder);
}

} // namespace
