// The scene base's NPC talk: the talk over the scene's layout with the scene's number, and the
// background preload of the next talk's speakers.

#include "tests/game/shell/ShellFixture.h"

#include "game/common/hints/HintState.h"
#include "game/config/AnimeTemplate.h"
#include "game/config/ModelConfig.h"
#include "game/widgets/NpcTalking.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <thread>
#include <vector>

namespace game_shell_test {
namespace {

class TalkingScene : public PBase {
public:
    static TalkingScene* create() {
        auto* scene = new TalkingScene();
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    GameNumber getGameNumber() override { return GameNumber_Makeup; }
};

class PBaseNpcTalkTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        resetHintState();
    }
    void TearDown() override {
        resetHintState();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        ShellFixture::TearDown();
    }
    static NpcTalking* talkOver(KXLayerJson* layout) {
        for (engine::Node* child : layout->getParent()->getChildren())
            if (auto* talk = dynamic_cast<NpcTalking*>(child)) return talk;
        return nullptr;
    }
};

TEST_F(PBaseNpcTalkTest, TheTalkOfTheScenesNumberRunsTheCallbackAtItsEnd) {
    TalkingScene* layer = TalkingScene::create();
    ASSERT_NE(layer, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    step(1);
    layer->initSceneJson("game/json/sample_v2.json");
    ASSERT_NE(layer->getSceneJson(), nullptr);

    int ended = 0;
    hintState().m_talkIndexByGame["p003"] = 2;
    layer->showNpcTalking([&ended] { ++ended; });
    NpcTalking* talk = talkOver(layer->getSceneJson());
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getTalkKey(), "p003_2");
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    talk->skipTalking(nullptr, nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(talkOver(layer->getSceneJson()), nullptr);
    EXPECT_EQ(NpcTalking::getTalkIndex("p003"), 1);

    layer->showNpcTalking({});
    talk = talkOver(layer->getSceneJson());
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getTalkKey(), "p003_1");
    talk->skipTalking(nullptr, nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(talkOver(layer->getSceneJson()), nullptr) << "an empty callback ends the talk too";
}

// The preload reads the same talk index as the talk that follows, and loads both of its speakers and the
// star reward's layout in the background.
TEST_F(PBaseNpcTalkTest, ThePreloadLoadsTheSpeakersOfTheNextTalk) {
    hintState().m_talkIndexByGame["p002"] = 1;
    const int before = KXLayerJsonPreload::getInstance()->getTaskCount();
    PBase::preloadNPCTalkingSkeletonResource(GameNumber_GuestSelect);
    EXPECT_EQ(KXLayerJsonPreload::getInstance()->getTaskCount() - before, 3);
    EXPECT_EQ(NpcTalking::getTalkIndex("p002"), 1);
    const AnimeTemplate* talk = ConfigDataTemplate<AnimeTemplate>::row("p002_1");
    ASSERT_NE(talk, nullptr);
    std::vector<std::string> files;
    for (const std::string& speaker : {talk->speaker1, talk->speaker2})
        files.push_back(ConfigDataTemplate<ModelConfig>::row(speaker)->skeleton + ".json");
    auto loaded = [&files] {
        for (const auto& file : files)
            if (!KXSkeletonDataCache::getInstance()->getSkeletonData(file)) return false;
        return true;
    };
    // The workers run freely: frames are stepped until they are done, with a generous bound on the real
    // clock for a loaded machine, not a count of frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!loaded() && std::chrono::steady_clock::now() < deadline) {
        step(1);
        std::this_thread::yield();
    }
    for (const auto& file : files) EXPECT_NE(KXSkeletonDataCache::getInstance()->getSkeletonData(file), nullptr) << file;
}

} // namespace
} // namespace game_shell_test
