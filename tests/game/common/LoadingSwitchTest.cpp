#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/Loading.h"
#include "tests/game/common/LoadingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace loading_test {
namespace {

constexpr std::int64_t s_frameMs = 17;

class LoadingSwitchTest : public LoadingFixture {
protected:
    // Starts a switch and steps until the loading screen has begun its work.
    engine::RefPtr<Loading> startSwitch(GameNumber number) {
        engine::RefPtr<Loading> screen = Loading::gotoScene(number, nullptr);
        EXPECT_TRUE(screen);
        if (!screen) return screen;
        EXPECT_TRUE(stepUntil([&] { return screen->getStartTime() != 0; }, 2.0f));
        return screen;
    }
    // Steps until the switch has handed over to its target; the time that happened.
    std::int64_t stepUntilShown(float maxSeconds = 30.0f) {
        EXPECT_TRUE(stepUntil([] { return !flowState().m_isLoading; }, maxSeconds));
        return KXUtils::millisecond();
    }
    int timeoutLines() const {
        const std::vector<std::string> lines = m_log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(std::string("operator(): ") + Loading::TIMEOUT_MESSAGE) != std::string::npos;
        }));
    }
};

// When the target is built and when it is shown, measured from the start of the loading work: 0.1 s
// for the release, then the preload's last completion or the tenth poll without one, and never
// sooner than 2000 ms.
TEST_F(LoadingSwitchTest, TheTargetIsBuiltAfterItsPreloadAndShownNoSoonerThanTheMinimum) {
    struct Case {
        const char* name;
        GameNumber target;
        std::function<void()> preloader;
        std::int64_t builtMs;
        std::int64_t shownMs;
        bool timeout;
    };
    const Case cases[] = {
        {"no preloader", GameNumber_GuestSelect, nullptr, 100, 2000, false},
        {"a preloader that queues nothing", GameNumber_Nail, [] {}, 100, 2000, false},
        {"done within the minimum", GameNumber_Nail, timedRequests({0.4f, 1.0f}), 1100, 2000, false},
        {"a 5 s preload", GameNumber_Nail, timedRequests({2.0f, 5.0f}), 5100, 5100, false},
        {"completions less than 10 s apart", GameNumber_Nail, timedRequests({8.5f, 17.5f}), 17600, 17600, false},
        {"a request that never completes", GameNumber_Nail, timedRequests({1000.0f}), 10100, 10100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScenes::reset();
        TestScenes::s_preloaders[c.target] = c.preloader;
        m_log.clear();
        engine::RefPtr<Loading> screen = startSwitch(c.target);
        ASSERT_TRUE(screen);
        EXPECT_FALSE(MVToolbar::isBackKeyEnabled());
        const std::int64_t start = screen->getStartTime();
        const std::int64_t shown = stepUntilShown() - start;
        ASSERT_EQ(TestScenes::s_builds[c.target].size(), 1u);
        const std::int64_t built = TestScenes::s_builds[c.target][0] - start;
        EXPECT_GE(built, c.builtMs);
        EXPECT_LE(built, c.builtMs + 2 * s_frameMs);
        EXPECT_GE(shown, c.shownMs);
        EXPECT_LE(shown, c.shownMs + 2 * s_frameMs);
        EXPECT_EQ(timeoutLines(), c.timeout ? 1 : 0);
        EXPECT_TRUE(MVToolbar::isBackKeyEnabled());

        // The second fade brings the target in and takes the loading screen away.
        stepSeconds(1.0f);
        EXPECT_EQ(runningSceneName(), "scene_" + std::to_string(static_cast<int>(c.target)));
        EXPECT_EQ(screen->getParent(), nullptr);
        EXPECT_EQ(screen->getReferenceCount(), 1u);
    }
}

// A completion after the timeout has built the target reaches nothing: the target is built once,
// and the listeners are gone.
TEST_F(LoadingSwitchTest, ACompletionAfterTheTimeoutBuildsNothingMore) {
    TestScenes::s_preloaders[GameNumber_Makeup] = timedRequests({1000.0f});
    engine::RefPtr<Loading> screen = startSwitch(GameNumber_Makeup);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(stepUntil([&] { return screen->isTargetBuilt(); }, 12.0f));
    EXPECT_EQ(screen->getPollCount(), Loading::POLL_LIMIT + 1);
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(KXLayerJsonPreload::kCompleteEvent);
    events->dispatchCustomEvent(KXLayerJsonPreload::kStartEvent);
    events->dispatchCustomEvent(KXLayerJsonPreload::kCompleteEvent);
    EXPECT_EQ(screen->getPendingCount(), 1);
    stepSeconds(4.0f);
    EXPECT_EQ(TestScenes::s_builds[GameNumber_Makeup].size(), 1u);
    EXPECT_EQ(runningSceneName(), "scene_3");
    EXPECT_EQ(timeoutLines(), 1);
}

// A number without an entry is refused before anything happens: the sounds play on, the scene stays.
TEST_F(LoadingSwitchTest, AnUnknownNumberIsRefusedBeforeAnySideEffect) {
    const int music = KXUtils::playBackgroundMusic("sound/bgm_001.mp3");
    ASSERT_GE(music, 0);
    EXPECT_EQ(Loading::gotoScene(GameNumber_Unused8, nullptr), nullptr);
    EXPECT_TRUE(m_log.contains("no scene is registered under 8"));
    EXPECT_FALSE(flowState().m_isLoading);
    EXPECT_TRUE(MVToolbar::isBackKeyEnabled());
    stepSeconds(3.0f);
    EXPECT_EQ(runningSceneName(), "start");
    EXPECT_EQ(KXUtils::getBackgroundMusicId(), music);
    EXPECT_TRUE(KXUtils::isEffectPlaying(music));
}

// Only one switch runs at a time: a second call meanwhile is refused with one line, and the first
// switch ends at its own target.
TEST_F(LoadingSwitchTest, ASecondSwitchDuringASwitchIsRefused) {
    engine::RefPtr<Loading> screen = Loading::gotoScene(GameNumber_Makeup, nullptr);
    ASSERT_TRUE(screen);
    stepSeconds(0.3f);
    EXPECT_EQ(Loading::gotoScene(GameNumber_Nail, nullptr), nullptr);
    stepSeconds(1.0f);
    EXPECT_EQ(Loading::gotoScene(GameNumber_Nail, nullptr), nullptr);
    const std::vector<std::string> lines = m_log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("a switch is running") != std::string::npos; }),
              2);
    stepUntilShown();
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "scene_3");
    EXPECT_TRUE(TestScenes::s_builds[GameNumber_Nail].empty());

    // Once the target is shown the next switch runs.
    EXPECT_TRUE(Loading::gotoScene(GameNumber_Nail, nullptr));
    stepUntilShown();
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "scene_4");
}

// A scene whose factory fails sends the player to the hub; when the hub fails too the switch ends
// where it is, and the game is not locked.
TEST_F(LoadingSwitchTest, AFailedSceneFallsBackToTheHub) {
    TestScenes::s_failing[GameNumber_Nail] = true;
    TestScenes::s_preloaders[GameNumber_Hub] = timedRequests({0.5f});
    startSwitch(GameNumber_Nail);
    stepUntilShown();
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "scene_9");
    EXPECT_EQ(TestScenes::s_builds[GameNumber_Nail].size(), 1u);
    EXPECT_EQ(TestScenes::s_builds[GameNumber_Hub].size(), 1u);
    EXPECT_TRUE(m_log.contains("scene 4 could not be built, back to the hub"));

    TestScenes::s_failing[GameNumber_Makeup] = true;
    TestScenes::s_failing[GameNumber_Hub] = true;
    startSwitch(GameNumber_Makeup);
    stepSeconds(2.0f);
    EXPECT_FALSE(flowState().m_isLoading);
    EXPECT_TRUE(MVToolbar::isBackKeyEnabled());
    EXPECT_TRUE(m_log.contains("scene 9 could not be built, the switch ends here"));
    TestScenes::s_failing[GameNumber_Nail] = false;
    EXPECT_TRUE(Loading::gotoScene(GameNumber_Nail, nullptr));
    stepUntilShown();
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "scene_4");
}

// The loading screen swallows every touch over the whole window and shows its layout on the bottom edge.
TEST_F(LoadingSwitchTest, TheLoadingScreenCoversTheWindowWithItsLayout) {
    engine::RefPtr<Loading> screen = Loading::gotoScene(GameNumber_Makeup, nullptr);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isClickAble());
    EXPECT_TRUE(screen->isTouchSwallowsTouches());
    EXPECT_FALSE(screen->getClickEffect());
    EXPECT_EQ(screen->getCustomizeTouchRect(), engine::Rect(0, 0, 1663, 768));
    ASSERT_NE(screen->getLayout(), nullptr);
    EXPECT_EQ(screen->getLayout()->getPosition(), engine::Vec2(831.5f, 0));
    EXPECT_EQ(screen->getLayout()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_NE(screen->getLayout()->getSubSkeleton("princess"), nullptr);
}

} // namespace
} // namespace loading_test

namespace loading_test {
namespace {

// A loading screen replaced by some other scene before it showed its target lets the target go and
// ends the switch, so the next one can run.
TEST_F(LoadingSwitchTest, AScreenReplacedBeforeShowingReleasesItsTargetAndEndsTheSwitch) {
    startSwitch(GameNumber_Makeup);
    ASSERT_TRUE(stepUntil([] { return TestScenes::s_lastBuilt.get() != nullptr; }, 1.0f));
    EXPECT_TRUE(flowState().m_isLoading);
    engine::Scene* other = engine::Scene::create();
    other->setName("other");
    engine::Director::getInstance()->replaceScene(other);
    stepSeconds(0.2f);
    EXPECT_EQ(runningSceneName(), "other");
    EXPECT_EQ(TestScenes::s_lastBuilt->getReferenceCount(), 1u);
    EXPECT_EQ(TestScenes::s_lastBuilt->getParent(), nullptr);
    EXPECT_FALSE(flowState().m_isLoading);
    EXPECT_TRUE(MVToolbar::isBackKeyEnabled());
    stepSeconds(3.0f);
    EXPECT_EQ(runningSceneName(), "other");
    EXPECT_TRUE(Loading::gotoScene(GameNumber_Nail, nullptr));
}

// Replaced in the frame the switch starts: the loading screen never enters, and the switch still ends.
TEST_F(LoadingSwitchTest, AScreenReplacedBeforeItEntersEndsTheSwitch) {
    {
        engine::RefPtr<Loading> screen = Loading::gotoScene(GameNumber_Makeup, nullptr);
        ASSERT_TRUE(screen);
        engine::Scene* other = engine::Scene::create();
        other->setName("other");
        engine::Director::getInstance()->replaceScene(other);
    }
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "other");
    EXPECT_FALSE(flowState().m_isLoading);
    EXPECT_TRUE(MVToolbar::isBackKeyEnabled());
    EXPECT_TRUE(Loading::gotoScene(GameNumber_Nail, nullptr));
}

// The overlay: the layout slides in over the running scene, which is then emptied; the target is
// added beside the screen, which slides out and removes itself.
TEST_F(LoadingSwitchTest, TheOverlayTypeSlidesOverTheRunningScene) {
    flowState().m_loadingType = Loading::LoadingType_Overlay;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::RefPtr<engine::Node> old = engine::Node::create();
    running->addChild(old);
    engine::RefPtr<Loading> screen = Loading::gotoPhase(GameNumber_Nail, nullptr, Loading::Phase_SlideIn);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getParent(), running);
    EXPECT_EQ(screen->getTag(), Loading::OVERLAY_TAG);
    EXPECT_EQ(screen->getLocalZOrder(), Loading::OVERLAY_Z_ORDER);
    ASSERT_NE(screen->getLayout(), nullptr);
    EXPECT_EQ(screen->getLayout()->getPositionY(), 768.0f);
    EXPECT_EQ(Loading::gotoPhase(GameNumber_Hub, nullptr, Loading::Phase_SlideIn), nullptr);

    stepSeconds(0.6f);
    EXPECT_EQ(screen->getLayout()->getPositionY(), 0.0f);
    EXPECT_EQ(screen->getPhase(), Loading::Phase_Load);
    EXPECT_EQ(old->getParent(), nullptr);
    ASSERT_TRUE(stepUntil([] { return !flowState().m_isLoading; }, 4.0f));
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    ASSERT_TRUE(TestScenes::s_lastBuilt);
    EXPECT_EQ(TestScenes::s_lastBuilt->getParent(), running);
}

// The direct type fades to the target at once: nothing is released or preloaded.
TEST_F(LoadingSwitchTest, TheDirectTypeFadesStraightToTheTarget) {
    flowState().m_loadingType = Loading::LoadingType_Direct;
    bool preloaded = false;
    TestScenes::s_preloaders[GameNumber_Nail] = [&] { preloaded = true; };
    EXPECT_EQ(Loading::gotoPhase(GameNumber_Nail, nullptr, Loading::Phase_Load), nullptr);
    EXPECT_FALSE(flowState().m_isLoading);
    EXPECT_TRUE(MVToolbar::isBackKeyEnabled());
    stepSeconds(1.0f);
    EXPECT_EQ(runningSceneName(), "scene_4");
    EXPECT_FALSE(preloaded);
}

} // namespace
} // namespace loading_test
