/*
 * Starts and ends a scene switch and runs the loading screen between the two scenes. gotoScene
 * checks the request, gotoPhase puts the screen up in the way the loading type asks, and doLoading
 * then carries out the screen's current phase. The m_isLoading flag in the shared flow state bars
 * a second switch and goes together with the back key: gotoPhase locks both, and both must be
 * released however the switch ends. The screen with m_ownsSwitch set answers for that release,
 * even when it is dropped before its target is shown.
 */
#include "game/common/flow/Loading.h"

#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/3d/Camera.h"
#include "engine/actions/ease/EaseCurve.h"
#include "engine/actions/instant/CallFunc.h"
#include "engine/actions/interval/MoveTo.h"
#include "engine/actions/composite/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/GameFlow.h"
#include "game/common/flow/KeptPictures.h"
#include "game/common/flow/PLoader.h"

#include <utility>

void Loading::setDressPrincess(std::function<void(engine::Node*)> dress) { flowState().m_dressPrincess = std::move(dress); }

namespace {

void logDebug(const char* operation, const char* message) { engine::Log::debug("KXUtils", "%s: %s", operation, message); }

// A number not listed here does not raise the count that leads to the hub's interstitial.
bool isMiniGame(GameNumber number) {
    switch (number) {
    case GameNumber_PrincessDress:
    case GameNumber_Makeup:
    case GameNumber_Nail:
    case GameNumber_GuitarChoice:
    case GameNumber_MusicStage:
    case GameNumber_GuestDress: return true;
    default: return false;
    }
}

} // namespace

// Both checks stand before the first side effect. A check placed after the sounds are stopped
// would leave a refused switch with a silent scene.
Loading* Loading::gotoScene(GameNumber number, void* param) {
    if (!PLoader::getLoader(number)) {
        engine::Log::debug("KXUtils", "%s: no scene is registered under %d", "Loading::gotoScene", static_cast<int>(number));
        return nullptr;
    }
    if (flowState().m_isLoading) {
        engine::Log::debug("KXUtils", "%s: a switch is running, scene %d refused", "Loading::gotoScene",
                           static_cast<int>(number));
        return nullptr;
    }
    stopSceneSounds();
    // stopSceneSounds only marks the game's sound records as done; this call stops the effects
    // themselves.
    KXUtils::stopAllEffect();
    // gotoPhase reads the type from the shared state, so it has to be set before the call.
    flowState().m_loadingType = LoadingType_Scene;
    // A wait left over from an earlier switch would hold the new target back until a closing event
    // came.
    flowState().m_videoAdsPlaying = false;
    return gotoPhase(number, param, Phase_Load);
}

Loading* Loading::gotoPhase(GameNumber number, void* param, Phase phase) {
    // Only the slide-in is refused here, because it begins a switch. The load and slide-out phases
    // continue the one that set the flag, and gotoScene has already made this check for its own
    // call.
    if (phase == Phase_SlideIn && flowState().m_isLoading) return nullptr;
    flowState().m_isLoading = true;
    MVToolbar::setBackKeyEnabled(false);
    engine::Director* director = engine::Director::getInstance();
    switch (flowState().m_loadingType) {
    case LoadingType_Scene: {
        Loading* screen = create(number, param, phase);
        engine::Scene* scene = screen ? engine::Scene::create() : nullptr;
        if (!scene) {
            logDebug("Loading::gotoPhase", "the loading screen cannot be made");
            flowState().m_isLoading = false;
            MVToolbar::setBackKeyEnabled(true);
            return nullptr;
        }
        // Set only once the scene exists: a screen dropped by the failure branch above must not
        // end the switch a second time from its destructor.
        screen->m_ownsSwitch = true;
        scene->addChild(screen);
        director->replaceScene(engine::TransitionFade::create(FADE_SECONDS, scene, engine::Color3B::BLACK));
        return screen;
    }
    // The target is built within this call, with no preloader and no screen. The switch is
    // therefore over on return, and both locks are released even if the factory gave no scene.
    case LoadingType_Direct: {
        if (engine::Scene* scene = createNextScene(number, param))
            director->replaceScene(engine::TransitionFade::create(FADE_SECONDS, scene, engine::Color3B::BLACK));
        flowState().m_isLoading = false;
        MVToolbar::setBackKeyEnabled(true);
        return nullptr;
    }
    case LoadingType_Overlay: {
        engine::Scene* running = director->getRunningScene();
        if (!running) return nullptr;
        if (phase == Phase_SlideIn) {
            Loading* screen = create(number, param, phase);
            if (!screen) return nullptr;
            screen->m_ownsSwitch = true;
            running->addChild(screen, OVERLAY_Z_ORDER, OVERLAY_TAG);
            return screen;
        }
        // The later phases go on with the screen that the slide-in added to the running scene,
        // found by its tag.
        auto* screen = dynamic_cast<Loading*>(running->getChildByTag(OVERLAY_TAG));
        if (!screen) return nullptr;
        // The running scene is emptied, not replaced: its cameras and this screen stay, and
        // showNextScene later adds the target to the same scene.
        if (phase == Phase_Load) {
            // The loop walks a copy, since removeFromParent changes the scene's own list of
            // children.
            engine::RefVector<engine::Node*> children = running->getChildren();
            for (engine::Node* child : children) {
                if (child != screen && !dynamic_cast<engine::Camera*>(child)) child->removeFromParent();
            }
        }
        screen->m_phase = phase;
        screen->doLoading();
        return screen;
    }
    default: return nullptr;
    }
}

// The screen is handed out autoreleased, so a parent has to take it to keep it alive.
Loading* Loading::create(GameNumber number, void* param, Phase phase) {
    auto* screen = new Loading();
    if (screen->init(number, param, phase)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool Loading::init(GameNumber number, void* param, Phase phase) {
    if (!KXLayer::init()) return false;
    m_gameNumber = number;
    m_param = param;
    m_phase = phase;
    m_startTime = 0;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setClickAble(true);
    setClickEffect(false);
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(engine::Rect(engine::Vec2::ZERO, window), true);

    // Every switch shows this layout: its pictures stay loaded between switches.
    KeptPictures::keepLayout(LAYOUT_FILE);
    m_layout = KXLayerJson::create(LAYOUT_FILE);
    // A missing layout does not fail init: the later steps test m_layout, and the slide phases
    // then go straight on to what follows the movement.
    if (!m_layout) {
        logDebug("Loading::init", "the loading layout is missing; the switch goes on without it");
        return true;
    }
    // With the anchor at the bottom centre, y alone places the layout: 0 stands it on the window's
    // bottom edge, and the window's height puts it just above the top, where the slide-in starts
    // and the slide-out ends.
    m_layout->setIgnoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_layout->setPosition(window.width / 2, phase == Phase_SlideIn ? window.height : 0.0f);
    m_layout->playAnimation(LOOP_TIMELINE, false, true, nullptr, {});
    addChild(m_layout);
    if (flowState().m_dressPrincess)
        if (engine::Node* princess = m_layout->getSubNode(PRINCESS_NODE)) flowState().m_dressPrincess(princess);
    return true;
}

// The ownership test keeps a screen that never ran a switch, or has already ended its own, from
// unlocking one that belongs to another screen.
Loading::~Loading() {
    // Dropped before it ever entered (replaced in the frame the switch began): onExit never runs.
    if (m_ownsSwitch && flowState().m_isLoading) {
        logDebug("Loading::~Loading", "the loading screen went before it entered");
        endSwitch();
    }
}

void Loading::onEnter() {
    KXLayer::onEnter();
    // Entering again must not add a second listener; onExit clears the pointer so that a later
    // entry can register anew.
    if (m_videoClosedListener) return;
    m_videoClosedListener = getEventDispatcher()->addCustomEventListener(VIDEO_CLOSED_EVENT, [this](engine::EventCustom*) {
        flowState().m_videoAdsPlaying = false;
        // If the target is not built yet, clearing the flag is enough, because
        // createAndShowNextScene reads it afterwards. A target already waiting has to be shown
        // from here.
        if (m_nextSceneNode) showNextScene(m_nextSceneNode);
    });
}

// Loading begins only when the transition has finished, so the release and build work does not run
// during the fade.
void Loading::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    if (m_layout) m_layout->playAllAnimation(false, false, nullptr, {});
    requestInterstitial();
    doLoading();
}

void Loading::onExit() {
    // The listeners capture this screen, so they must be gone before it is destroyed.
    removePreloadListeners();
    if (m_videoClosedListener) {
        getEventDispatcher()->removeEventListener(m_videoClosedListener);
        m_videoClosedListener = nullptr;
    }
    // On the normal paths endSwitch has run before the screen leaves, which makes this test false.
    if (m_ownsSwitch && flowState().m_isLoading) {
        // Replaced by something other than its target: the game must not stay locked.
        logDebug("Loading::onExit", "the loading screen left before its target was shown");
        endSwitch();
    }
    KXLayer::onExit();
}

// Mini-game entries add up across visits to the hub. After three of them the next load of the hub
// finds 3, sets the count back to 0 and asks for the hub's interstitial; after two it asks for the
// cross interstitial and the count stays 2. A hub reached from the title asks for nothing and
// leaves the count alone.
void Loading::requestInterstitial() {
    if (isMiniGame(m_gameNumber)) {
        logDebug("Loading::onEnterTransitionDidFinish", "kestrin--------->mini game in");
        ++flowState().m_miniGameEnterCount;
        KXUtils::showMervoCrossInterstitial();
        return;
    }
    if (m_gameNumber != GameNumber_Hub || GameFlow::getLastGame() == GameNumber_Title) return;
    if (flowState().m_miniGameEnterCount >= MINI_GAMES_PER_INTERSTITIAL) {
        logDebug("Loading::onEnterTransitionDidFinish", "kestrin--------->showChartBoost");
        flowState().m_miniGameEnterCount = 0;
        showHubInterstitial();
    } else {
        logDebug("Loading::onEnterTransitionDidFinish", "kestrin--------->showMervoCrossInterstitial");
        KXUtils::showMervoCrossInterstitial();
    }
}

// Giving up ownership matters as much as the flag: another switch may start before this screen is
// destroyed, and its lock must then be left alone.
void Loading::endSwitch() {
    flowState().m_isLoading = false;
    m_ownsSwitch = false;
    MVToolbar::setBackKeyEnabled(true);
}

void Loading::doLoading() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    switch (m_phase) {
    case Phase_SlideIn: {
        if (!m_layout) {
            gotoPhase(m_gameNumber, m_param, Phase_Load);
            return;
        }
        auto* move = engine::EaseBackOut::create(engine::MoveTo::create(0.5f, engine::Vec2(m_layout->getPositionX(), 0)));
        // The callback reaches this same screen again: gotoPhase finds it by its tag, sets
        // Phase_Load and calls doLoading once more.
        m_layout->runAction(engine::Sequence::create(
            move, engine::CallFunc::create([this] { gotoPhase(m_gameNumber, m_param, Phase_Load); })));
        return;
    }
    case Phase_Load:
        // The clock starts before the release delay, so that 0.1 s counts towards the 2000 ms
        // minimum.
        m_startTime = KXUtils::millisecond();
        // Releasing has to come first. Run after the load, the purge could throw out freshly
        // loaded resources that nothing uses yet.
        runActionDelay(RELEASE_DELAY, [this] {
            releaseResources();
            loadNextSceneResources();
            loadNextSceneSound();
        });
        return;
    case Phase_SlideOut: {
        if (!m_layout) {
            onLoadScene3StepCompleted();
            return;
        }
        auto* move = engine::EaseSineOut::create(
            engine::MoveTo::create(0.5f, engine::Vec2(m_layout->getPositionX(), window.height)));
        m_layout->runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { onLoadScene3StepCompleted(); })));
        return;
    }
    }
}

// endSwitch comes before the removal, because leaving the scene runs onExit, which would otherwise
// report an interrupted switch. The removal may destroy this screen, so no member may be touched
// after it.
void Loading::onLoadScene3StepCompleted() {
    endSwitch();
    removeFromParent();
}
