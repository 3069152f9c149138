/*
 * Frees the old scene's resources, then loads, builds and shows the target. The target's preloader
 * reports its requests through start and complete events, which m_pendingCount balances; the last
 * completion, the poll's timeout or having nothing to wait for leads to createAndShowNextScene.
 * m_targetBuilt lets only the first of these build the target. The built node is held in
 * m_nextSceneNode until the minimum time and any video wait allow showNextScene to put it up.
 */
#include "game/common/flow/Loading.h"

#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/Action.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/PLoader.h"

// The skeleton data and the screenshot go first, so that textures only they held can count as
// unused when the caches are purged.
void Loading::releaseResources() {
    KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    KXUtils::releaseLastScreenShot();
    engine::Director::getInstance()->purgeCachedData();
    releaseSceneSounds();
}

void Loading::loadNextSceneResources() {
    flowState().m_lastPreload = {engine::Clock::steadyMicroseconds(), -1};
    PLoader* loader = PLoader::getLoader(m_gameNumber);
    if (!loader || !loader->getAsyncLoadSceneSelector()) {
        createAndShowNextScene();
        return;
    }
    m_pendingCount = 0;
    m_targetBuilt = false;
    // The listeners must be in place before the selector runs, since requests can start and even
    // complete during that call.
    addPreloadListeners();
    loader->getAsyncLoadSceneSelector()();
    // The last completion may already have built the target inside the selector; a poll started
    // now would have nothing to wait for.
    if (m_targetBuilt) return;
    // Requests counted here may be served outside the preloader's queue, so they keep the wait as well.
    if (KXLayerJsonPreload::getInstance()->getTaskCount() > 0 || m_pendingCount > 0) {
        m_pollCount = 0;
        stopActionByTag(POLL_TAG);
        if (engine::Action* poll = runActionRepeatForever(POLL_INTERVAL, [this] { onPoll(); })) poll->setTag(POLL_TAG);
        return;
    }
    createAndShowNextScene();
}

void Loading::addPreloadListeners() {
    // Clearing first keeps a repeated call from leaving two start listeners that count each
    // request twice.
    removePreloadListeners();
    engine::EventDispatcher* events = getEventDispatcher();
    m_preloadStartListener = events->addCustomEventListener(KXLayerJsonPreload::kStartEvent, [this](engine::EventCustom*) {
        if (!m_targetBuilt) ++m_pendingCount;
    });
    m_preloadCompleteListener =
        events->addCustomEventListener(KXLayerJsonPreload::kCompleteEvent, [this](engine::EventCustom*) { onPreloadCompleted(); });
}

void Loading::removePreloadListeners() {
    engine::EventDispatcher* events = getEventDispatcher();
    if (m_preloadStartListener) events->removeEventListener(m_preloadStartListener);
    if (m_preloadCompleteListener) events->removeEventListener(m_preloadCompleteListener);
    m_preloadStartListener = nullptr;
    m_preloadCompleteListener = nullptr;
}

void Loading::onPreloadCompleted() {
    if (m_targetBuilt) return;
    m_pollCount = 0;
    // With three requests outstanding, the first two completions leave 2 and 1, and the third
    // builds the target.
    if (--m_pendingCount == 0) createAndShowNextScene();
}

// Polls 1 to 9 without a completion only count; the tenth, about ten seconds into the silence,
// builds the target with whatever has loaded. Each completion sets the count back to 0, so a slow
// load that still makes progress is not cut short.
void Loading::onPoll() {
    if (m_targetBuilt) return;
    if (++m_pollCount > POLL_LIMIT) {
        engine::Log::debug("KXUtils", "%s: %s", "operator()", TIMEOUT_MESSAGE);
        createAndShowNextScene();
    }
}

engine::Node* Loading::createNextSceneNode(GameNumber number, void* param) {
    PLoader* loader = PLoader::getLoader(number);
    return loader ? loader->getCreateSceneSelector()(param) : nullptr;
}

engine::Scene* Loading::createNextScene(GameNumber number, void* param) {
    engine::Node* node = createNextSceneNode(number, param);
    engine::Scene* scene = node ? engine::Scene::create() : nullptr;
    if (scene) scene->addChild(node);
    return scene;
}

void Loading::createAndShowNextScene() {
    if (m_targetBuilt) return;
    // Raised before the factory runs, so that a completion arriving during the build cannot start
    // a second one.
    m_targetBuilt = true;
    stopActionByTag(POLL_TAG);
    removePreloadListeners();

    engine::Node* node = createNextSceneNode(m_gameNumber, m_param);
    flowState().m_lastPreload.builtUs = engine::Clock::steadyMicroseconds();
    if (!node) {
        // The hub stands in for a target that cannot be built. The parameter was meant for the
        // failed scene and is dropped, and m_targetBuilt is lowered so that the whole load can run
        // again. If the hub fails too, the other branch ends the switch, so this cannot loop.
        if (m_gameNumber != GameNumber_Hub && PLoader::getLoader(GameNumber_Hub)) {
            engine::Log::debug("KXUtils", "%s: scene %d could not be built, back to the hub", "Loading::createAndShowNextScene",
                               static_cast<int>(m_gameNumber));
            m_gameNumber = GameNumber_Hub;
            m_param = nullptr;
            m_targetBuilt = false;
            loadNextSceneResources();
        } else {
            engine::Log::debug("KXUtils", "%s: scene %d could not be built, the switch ends here",
                               "Loading::createAndShowNextScene", static_cast<int>(m_gameNumber));
            endSwitch();
        }
        return;
    }
    // This reference keeps the node alive while it has no parent.
    m_nextSceneNode = node;

    const std::int64_t elapsed = KXUtils::millisecond() - m_startTime;
    if (elapsed >= MINIMUM_MILLISECONDS) {
        // If a video still plays, the listener added in onEnter shows the node when the closing
        // event comes.
        if (!flowState().m_videoAdsPlaying) showNextScene(node);
        return;
    }
    // Waits out the rest of the minimum: 1400 ms elapsed gives 0.6 s. The conditions are tested
    // when the delay ends, because the closing event may have shown the node in the meantime.
    runActionDelay(static_cast<float>(MINIMUM_MILLISECONDS - elapsed) / 1000.0f, [this] {
        if (!flowState().m_videoAdsPlaying && m_nextSceneNode) showNextScene(m_nextSceneNode);
    });
}

void Loading::showNextScene(engine::Node* node) {
    if (!node) return;
    // The argument may come from m_nextSceneNode, which is cleared next; this reference keeps the
    // node alive until a scene takes it.
    engine::RefPtr<engine::Node> keep(node);
    m_nextSceneNode = nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (flowState().m_loadingType == LoadingType_Overlay) {
        // At z 0 the target lies beneath the overlay, which then slides away and uncovers it.
        if (engine::Scene* running = director->getRunningScene()) running->addChild(node, 0);
        gotoPhase(m_gameNumber, m_param, Phase_SlideOut);
        return;
    }
    // The music plays on into these three targets, and into every target while the home-page flag
    // is set.
    if (m_gameNumber != GameNumber_GuestDress && m_gameNumber != GameNumber_GuitarDecorate &&
        m_gameNumber != GameNumber_Title && !GameFlow::isHomePageToMain())
        KXUtils::stopBackgroundMusic();
    // Ended before the replacement, so that this screen's onExit does not take it for an
    // interrupted switch.
    endSwitch();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    director->replaceScene(engine::TransitionFade::create(FADE_SECONDS, scene, engine::Color3B::BLACK));
}
