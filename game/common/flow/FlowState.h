#pragma once

#include "game/common/GameNumber.h"
#include "game/common/flow/Loading.h"

#include <functional>

// What the scene switch keeps between switches, in one place. Only the switch's own sources (and tests,
// benchmarks) include this.
struct FlowState {
    // Loading: the switch in progress, how the next one is shown, the video-ad wait, the mini-game count
    // towards the hub's interstitial, and the timing of the last preload.
    bool m_isLoading = false;
    int m_loadingType = Loading::LoadingType_Scene;
    bool m_videoAdsPlaying = false;
    bool m_isShowChartBoost = false;
    int m_miniGameEnterCount = 0;
    Loading::PreloadTiming m_lastPreload;
    // Dresses the loading layout's princess; set by the shell.
    std::function<void(engine::Node*)> m_dressPrincess;

    // The player's way through the scenes, as the shell records it.
    GameNumber m_lastGame = GameNumber_Hub;
    bool m_isHomePageToMain = false;
};

// The one instance, destroyed at exit.
FlowState& flowState();
// Everything back to its start, the shell's hook included.
void resetFlowState();
