#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "game/common/GameNumber.h"

#include <cstdint>
#include <functional>

namespace engine {
class EventListenerCustom;
class Node;
class Scene;
} // namespace engine

class KXLayerJson;

// The loading screen, through which every change of scene passes. gotoScene stops the sounds, fades
// through black to a scene holding this layer, releases the old scene's resources, runs the target's
// preloader from the scene registry while it counts the outstanding requests, builds the target and fades
// to it, no sooner than MINIMUM_MILLISECONDS after the loading began. Only one switch runs at a time;
// meanwhile the layer swallows every touch and the back key is off. Render thread only.
class Loading : public KXLayer {
public:
    enum Phase {
        Phase_SlideIn = 0,  // the layout slides in over the running scene (overlay only)
        Phase_Load = 1,     // release the old resources, then load and build the target
        Phase_SlideOut = 2, // the layout slides out and the screen removes itself (overlay only)
    };
    // How a switch is shown: a plain fade to the target, the loading scene, or an overlay.
    enum LoadingType_e {
        LoadingType_Direct = 1,
        LoadingType_Scene = 2,
        LoadingType_Overlay = 3,
    };

    static constexpr const char* LAYOUT_FILE = "game/json/loading.json";
    static constexpr const char* LOOP_TIMELINE = "aniLoading";
    static constexpr const char* VIDEO_CLOSED_EVENT = "mvGetFreeClosedNotif";
    static constexpr const char* TIMEOUT_MESSAGE = "loading error, wait async callback timeout.";
    static constexpr int POLL_TAG = 1287;
    static constexpr int OVERLAY_TAG = 36214;
    static constexpr int OVERLAY_Z_ORDER = 99999;
    static constexpr float FADE_SECONDS = 0.8f;
    static constexpr float RELEASE_DELAY = 0.1f;
    static constexpr float POLL_INTERVAL = 1.0f;
    // The poll that finds more than this many polls without a completion builds the target anyway.
    static constexpr int POLL_LIMIT = 9;
    static constexpr std::int64_t MINIMUM_MILLISECONDS = 2000;
    // Mini-game entries after which a return to the hub asks for the ad network's interstitial.
    static constexpr int MINI_GAMES_PER_INTERSTITIAL = 3;

    // The one entry point of a switch. Refused (null, one log line, nothing stopped) for a number
    // without a registry entry and while another switch runs.
    static Loading* gotoScene(GameNumber number, void* param);
    // Runs a phase of the current loading type; null when refused or when the type has no screen.
    static Loading* gotoPhase(GameNumber number, void* param, Phase phase);
    static Loading* create(GameNumber number, void* param, Phase phase);

    bool init(GameNumber number, void* param, Phase phase);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    ~Loading() override;

    // The steps of a switch.
    void doLoading();
    void releaseResources();
    void loadNextSceneResources();
    void loadNextSceneSound();
    // The registered factory's node (null when it fails), and that node in a new engine scene.
    static engine::Node* createNextSceneNode(GameNumber number, void* param);
    static engine::Scene* createNextScene(GameNumber number, void* param);
    void createAndShowNextScene();
    void showNextScene(engine::Node* node);
    void onLoadScene3StepCompleted();

    // The video-ad wait; present, but nothing starts it.
    static void playVideoAds(bool wait);
    static bool shouldDisplayVideoAds();
    static bool isVideoAdsBlockLoading(GameNumber) { return false; }

    GameNumber getGameNumber() const { return m_gameNumber; }
    Phase getPhase() const { return m_phase; }
    std::int64_t getStartTime() const { return m_startTime; }
    int getPendingCount() const { return m_pendingCount; }
    int getPollCount() const { return m_pollCount; }
    bool isTargetBuilt() const { return m_targetBuilt; }
    KXLayerJson* getLayout() const { return m_layout; }

    // When the last switch started its target's preload and when the target was built, in microseconds of
    // the steady clock (the minimum wait not included), for measurement; -1 before the first switch.
    struct PreloadTiming {
        std::int64_t startUs = -1;
        std::int64_t builtUs = -1;
    };
    // The last switch's timing is kept in FlowState (FlowState.h), with the rest of what the switch keeps
    // between switches.

    // Dresses the layout's princess (the node given) as the game does; set by the shell, which knows her
    // outfit. Unset: she keeps the skeleton's own look.
    static void setDressPrincess(std::function<void(engine::Node*)> dress);
    static constexpr const char* PRINCESS_NODE = "princess";

protected:
    using KXLayer::init;
    Loading() = default;

private:
    // The interstitial the target asks for when the loading scene has come in.
    void requestInterstitial();
    void addPreloadListeners();
    void removePreloadListeners();
    void onPreloadCompleted();
    void onPoll();
    // Ends the switch: the flag and the back key.
    void endSwitch();
    // The steps that go through the game's sound controller and advertising wrappers.
    static void stopSceneSounds();
    static void releaseSceneSounds();
    static void showHubInterstitial();

    GameNumber m_gameNumber = GameNumber_None;
    void* m_param = nullptr;
    Phase m_phase = Phase_Load;
    std::int64_t m_startTime = 0;
    int m_pendingCount = 0;
    int m_pollCount = 0;
    // Set when the target has been built (or given up): later completions and polls are ignored.
    bool m_targetBuilt = false;
    // Whether this screen runs the switch in progress.
    bool m_ownsSwitch = false;
    engine::EventListenerCustom* m_preloadStartListener = nullptr;
    engine::EventListenerCustom* m_preloadCompleteListener = nullptr;
    engine::EventListenerCustom* m_videoClosedListener = nullptr;
    KXLayerJson* m_layout = nullptr;
    engine::RefPtr<engine::Node> m_nextSceneNode;
};
