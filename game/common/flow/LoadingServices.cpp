/*
 * Connects the loading screen to the game's sound controller, save data and ad calls. During a
 * switch stopSceneSounds runs first, releaseSceneSounds belongs to the release step, and
 * loadNextSceneSound follows once the target's loading has been started.
 */
#include "game/common/flow/Loading.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "game/common/ConParam.h"
#include "game/common/flow/FlowState.h"
#include "game/common/helpers/CommonAds.h"
#include "game/common/save/GameSaveData.h"
#include "game/common/sound/CommonSound.h"

namespace {
// Where the ad network's interstitial after mini-games is shown.
constexpr auto s_hubReturnLocation = static_cast<KXChartboostLocation>(3);
constexpr float s_videoAdsWait = 6.0f;
} // namespace

void Loading::stopSceneSounds() {
    // The records stay until the release step; only their state ends here.
    for (const auto& entry : Common::sound.getConParams()) {
        entry.second->paused = false;
        entry.second->state = ConParam::State_Done;
    }
}

// Effects under the common keys survive the release.
void Loading::releaseSceneSounds() { Common::sound.clearAllExcept(Common::commonEffectKeys()); }

void Loading::loadNextSceneSound() { Common::loadCommonEffect(); }

void Loading::showHubInterstitial() { Common::showChartBoost(s_hubReturnLocation, false, false); }

// Asking uses up the saved wish: the flag is cleared whatever the answer, so a second call returns
// false unless the flag is set again in between.
bool Loading::shouldDisplayVideoAds() {
    GameSaveData* save = GameSaveData::getInstance();
    const bool wanted = save->getIsShowCharboost();
    save->setIsShowCharboost(false);
    return wanted && !flowState().m_isShowChartBoost;
}

// With wait set, m_videoAdsPlaying holds the built target back until VIDEO_CLOSED_EVENT, which is
// sent here after s_videoAdsWait.
void Loading::playVideoAds(bool wait) {
    if (!flowState().m_isShowChartBoost) return;
    KXUtils::showMervoCrossInterstitial();
    if (!wait) return;
    flowState().m_videoAdsPlaying = true;
    KXUtils::delayExecute(s_videoAdsWait, [](float) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VIDEO_CLOSED_EVENT);
    });
}
