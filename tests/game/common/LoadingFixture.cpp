/*
 * Prepares the engine, the flow state and a set of test scenes for the scene switch tests, and
 * steps frames on a virtual clock. The functions registered with PLoader read static maps when
 * they are called, so a test scripts a scene by filling the maps after SetUp. A build leaves its
 * time and its root behind for the test to inspect. Time moves through frame(), which both
 * stepping helpers call, and TearDown resets the process-wide state again.
 */
#include "tests/game/common/LoadingFixture.h"

#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layer/KXLayer.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/PLoader.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>

namespace loading_test {

std::map<GameNumber, std::function<void()>> TestScenes::s_preloaders;
std::map<GameNumber, bool> TestScenes::s_failing;
std::map<GameNumber, std::vector<std::int64_t>> TestScenes::s_builds;
engine::RefPtr<engine::Node> TestScenes::s_lastBuilt;

namespace {
const GameNumber s_registered[] = {
    GameNumber_PrincessDress, GameNumber_GuestSelect, GameNumber_Makeup, GameNumber_Nail,
    GameNumber_GuitarChoice,  GameNumber_MusicStage,  GameNumber_Title,  GameNumber_Hub,
    GameNumber_GuestDress,    GameNumber_GuitarDecorate,
};
} // namespace

void TestScenes::registerAll() {
    for (GameNumber number : s_registered) {
        PLoader::AsyncLoadSceneSelector preloader;
        if (number != GameNumber_GuestSelect) {
            // Looks the number up when the preloader runs, not when it is registered, so an entry
            // a test sets later still counts. A missing or empty entry queues nothing.
            preloader = [number] {
                auto it = s_preloaders.find(number);
                if (it != s_preloaders.end() && it->second) it->second();
            };
        }
        // PLoader keeps the first registration of a number, so repeating this for every test
        // changes nothing. The factory captures only the number and stays valid from one test to
        // the next.
        PLoader::registerLoader(number, [number](void*) { return build(number); }, preloader);
    }
}

void TestScenes::reset() {
    s_preloaders.clear();
    s_failing.clear();
    s_builds.clear();
    s_lastBuilt = nullptr;
}

engine::Node* TestScenes::build(GameNumber number) {
    // Recorded before the failure check, so a failed attempt counts as a build too.
    s_builds[number].push_back(KXUtils::millisecond());
    if (s_failing[number]) return nullptr;
    KXLayer* layer = KXLayer::create();
    layer->setName("scene_" + std::to_string(static_cast<int>(number)));
    // Keeps the root alive after its scene lets go of it, until the next successful build or
    // reset().
    s_lastBuilt = layer;
    return layer;
}

std::function<void()> timedRequests(std::vector<float> completions) {
    // Captures a copy of the list, so the function can run long after this call. With {0.4, 1.0}
    // both start events go out at once and the completions follow 0.4 s and 1.0 s later.
    return [completions] {
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        for (float seconds : completions) {
            events->dispatchCustomEvent(KXLayerJsonPreload::kStartEvent);
            KXUtils::delayExecute(seconds, [](float) {
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    KXLayerJsonPreload::kCompleteEvent);
            });
        }
    };
}

void LoadingFixture::SetUp() {
    GLFixture::SetUp();
    engine::Clock::useVirtual(true);
    // 208 / 96 is about 2.167 and 1663 / 768 about 2.165, so NO_BORDER crops almost nothing.
    setFrameSize(208, 96);
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
    director->setOpenGLView(m_view);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(m_tempFolder);
    files->setSearchPaths({RESOURCE_DIR});
    m_java = std::make_unique<testing_support::RecordingJavaSide>();

    TestScenes::registerAll();
    TestScenes::reset();
    GameFlow::setLastGame(GameNumber_Hub);
    GameFlow::setHomePageToMain(false);
    flowState().m_isLoading = false;
    flowState().m_miniGameEnterCount = 0;
    MVToolbar::setBackKeyEnabled(true);

    // The scene the switches start from.
    engine::Scene* start = engine::Scene::create();
    start->setName("start");
    director->runWithScene(start);
    // Steps once before the test body, which may ask for the running scene straight away, as the
    // overlay test does.
    frame();
}

void LoadingFixture::TearDown() {
    TestScenes::reset();
    // The overlay and direct tests change this type and SetUp does not set it, so it has to be put
    // back here.
    flowState().m_loadingType = Loading::LoadingType_Scene;
    Common::sound.stopAndClearAll();
    Common::shutdown();
    engine::Director::destroyInstance();
    KXLayerJsonPreload::destroyInstance();
    engine::TextureCache::getInstance()->finishAsyncLoads();
    KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    KXUtils::stopBackgroundMusic();
    engine::UserDefault::destroyInstance();
    m_java.reset();
    engine::Clock::useVirtual(false);
    GLFixture::TearDown();
}

void LoadingFixture::frame() {
    engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
    engine::TextureCache::getInstance()->finishAsyncLoads();
}

void LoadingFixture::stepSeconds(float seconds) {
    // The small tolerance keeps a rounding error just above a whole number from adding a frame:
    // 0.6 s gives 35.999, hence 36 frames, while 0.02 s gives 1.199, hence 2.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    for (int i = 0; i < frames; ++i) frame();
}

bool LoadingFixture::stepUntil(const std::function<bool()>& done, float maxSeconds) {
    // Checks before stepping, so a condition that already holds costs no frame. The default 60 s
    // allow 3600 frames, and the check after the loop covers the last one.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

std::string LoadingFixture::runningSceneName() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a transition the incoming scene counts, so the target's name is found before the fade
    // ends.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene) return "";
    // A scene without children answers with its own name, which is how "start" and "other" are
    // recognised.
    if (scene->getChildren().empty()) return scene->getName();
    return scene->getChildren().at(0)->getName();
}

} // namespace loading_test
