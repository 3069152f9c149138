/*
 * Checks how long a layout parsed by the preloader stays ready for KXLayerJson::create. Each test
 * begins with one finished preload held in KXParsedLayouts and ends that hold in its own way: a
 * create takes the document, a scene switch drops it, or the preloader is destroyed.
 */
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/layout/KXParsedLayouts.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/framework/preload/PreloadFixture.h"

#include <fstream>
#include <string>

namespace preload_test {
namespace {

const char* const kLayout = R"({"Content":{"Content":{"ObjectData":{"ctype":"SingleNodeObjectData","Children":[]}}}})";

// A preloaded layout whose file is then spoilt on disk: only a second read of the file fails.
class KeptLayoutTest : public PreloadFixture {
protected:
    void SetUp() override {
        PreloadFixture::SetUp();
        // A scene already runs before the preload, so that the later replaceScene is a switch from
        // one scene to another.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        frame();
        write("kept.json", kLayout);
        preload()->asyncPreload("kept.json", nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return completedTotal() == 1; }));
        write("kept.json", "not a layout");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(tempPath(name)) << text; }
};

TEST_F(KeptLayoutTest, TheCreateThatFollowsTakesTheParsedDocumentOnce) {
    EXPECT_EQ(KXParsedLayouts::size(), 1u);
    EXPECT_NE(KXLayerJson::create("kept.json"), nullptr);
    EXPECT_EQ(KXParsedLayouts::size(), 0u);
    EXPECT_EQ(KXLayerJson::create("kept.json"), nullptr) << "the next create reads the file";
}

TEST_F(KeptLayoutTest, ASceneSwitchDropsWhatNoCreateTook) {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_EQ(KXParsedLayouts::size(), 0u);
    // Null shows that the kept document is gone: the create went to the file, whose text no longer
    // parses.
    EXPECT_EQ(KXLayerJson::create("kept.json"), nullptr);
}

TEST_F(KeptLayoutTest, ShuttingThePreloaderDownDropsThem) {
    KXLayerJsonPreload::destroyInstance();
    EXPECT_EQ(KXParsedLayouts::size(), 0u);
}

} // namespace
} // namespace preload_test
