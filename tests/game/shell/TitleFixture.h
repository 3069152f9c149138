/*
 * Gives each title test the same starting world, shows the title in it and moves time on frame by
 * frame. showTitle comes first, because it sets the start mark that elapsed, stepUntil and stepTo
 * measure from. Tests then alternate between stepping to a moment, tapping a node and reading the
 * outcome from the title's layers, the save data, UserDefault or the requests recorded by m_java.
 * Process-wide state is reset both before and after a test.
 */
#pragma once

#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/PLoader.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/shell/MiniGameStandIn.h"
#include "game/shell/P007.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"
#include "game/shell/ShellScenes.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <functional>
#include <string>

namespace game_shell_test {

// The title scene shown on its own (as the splash shows it) over the built resources, with GL for its
// pictures (a small frame of the design's shape, not drawn), the virtual clock, a recording Java side and
// the shell's registry entries; times are seconds since the title entered.
class TitleFixture : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        resetGame();
        files()->setWritablePath(tempPath(""));
        // Read before the next line replaces it; TearDown puts it back for later tests.
        m_resourceRoot = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        useSearchPaths({""});
        setFrameSize(166, 77);
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        director()->setOpenGLView(m_view);
        director()->setRenderer(nullptr);
        ShellScenes::registerAll();
        // The hub's number, without the hub's preload, in place of an earlier test's hub.
        PLoader::unregisterLoader(GameNumber_Hub);
        PLoader::registerLoader(
            GameNumber_Hub, [](void*) -> engine::Node* { return MiniGameStandIn::create(GameNumber_Hub); }, nullptr);
    }
    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        FrameworkFixture::TearDown();
        // These caches and UserDefault belong to the process and not to the fixture; left filled,
        // they would hand this test's data to the next one.
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::FontAtlasCache::removeAll();
        engine::UserDefault::destroyInstance();
        resetGame();
        files()->setResourceRoot(m_resourceRoot);
        engine::Clock::useVirtual(false);
    }
    // Called from SetUp and from TearDown, so it must work whether or not a title was ever shown.
    static void resetGame() {
        KXSettings::resetToDefaults();
        resetConfigState();
        // A fixed answer keeps the language independent of the machine running the tests.
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        GameSaveData::destroy();
        resetSceneState();
        resetFlowState();
        engine::AudioEngine::destroyInstance();
    }

    // The language is set before the title is created, so that it is already in force while the
    // title is built. On failure the result is null, which callers check before using it.
    P007* showTitle(int language = 0) {
        ConfigLanguageSetting::instance()->setCurLanguage(language);
        P007* title = P007::create();
        EXPECT_NE(title, nullptr);
        engine::Scene* scene = engine::Scene::create();
        if (title) scene->addChild(title);
        // A test may show several titles in turn: the first starts the director, and later ones
        // replace the running scene.
        if (director()->getRunningScene()) {
            director()->replaceScene(scene);
        } else {
            director()->runWithScene(scene);
        }
        step(1);
        // Taken after the first frame, so 0 s is the moment the title has already been stepped
        // once.
        m_start = engine::Clock::microsecond();
        return title;
    }

    double elapsed() const { return static_cast<double>(engine::Clock::microsecond() - m_start) / 1e6; }

    // Steps frames until the condition holds, at most until `limit` seconds after the title entered;
    // the seconds elapsed then.
    double stepUntil(const std::function<bool()>& condition, double limit) {
        while (!condition() && elapsed() < limit) step(1);
        // A condition that already holds costs no frame. On a timeout this is the limit or
        // slightly more, so a caller comparing it with an expected time fails instead of hanging.
        return elapsed();
    }
    // Stops at the first frame at or after the given time; at 60 frames a second, 2.85 s is frame
    // 171. The added microsecond absorbs rounding, and a time already past steps nothing.
    void stepTo(double seconds) {
        while (elapsed() + 1e-6 < seconds) step(1);
    }

    // Looks at the page's own flag and not at the intro around it: after a skip from page 1 this
    // is still true while introShown is false. A page that is not found counts as hidden.
    static bool pageVisible(P007* title, int page) {
        KXLayer* layer = title->getIntroLayout()->getSubLayer(KXUtils::stringAddInt("", page, 3));
        return layer && layer->isVisible();
    }
    static bool introShown(P007* title) { return title->getIntroLayout()->isVisible(); }

    // A finger down and up at the centre of the node.
    void tapOn(engine::Node* node) {
        // A node's position is given in its parent's space, so the parent converts it; the node
        // must have one.
        const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
        tap(1, world.x, world.y);
        // The frame lets the tap take effect before the test looks. It also counts as time: a tap
        // at 9.1 s returns at about 9.117 s.
        step(1);
    }

    static int skipTimes() { return GameSaveData::getInstance()->getSkipTimes(); }
    static int playTimes() {
        return engine::UserDefault::getInstance()->getIntegerForKey("start_animation_times", 0);
    }
    // Counts since the last m_java.clearRequests(), so a test with two titles clears in between to
    // count each separately.
    int countAnalytics(const std::string& text) const {
        int n = 0;
        for (const auto& r : m_java.requests())
            if (r.code == KXAction::ANALYTICS_EVENT && r.text == text) ++n;
        return n;
    }

    testing_support::RecordingJavaSide m_java;
    std::string m_resourceRoot;
    std::int64_t m_start = 0;
};

} // namespace game_shell_test
