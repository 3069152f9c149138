#include "game/common/Loading.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace {
// Where the ad network's interstitial after mini-games is shown.
constexpr auto s_hubReturnLocation = static_cast<KXChartboostLocation>(3);
constexpr float s_videoAdsWait = 6.0f;
} // namespace

// Until the game's sound controller lands, the switch stops and unloads the effects through the
// framework directly.
void Loading::stopSceneSounds() {}

void Loading::releaseSceneSounds() { KXUtils::clearAllEffectExcept({}); }

void Loading::loadNextSceneSound() {}

void Loading::showHubInterstitial() { KXUtils::showChartboost(1, false, false, s_hubReturnLocation); }

bool Loading::shouldDisplayVideoAds() { return false; }

void Loading::playVideoAds(bool wait) {
    if (!m_isShowChartBoost) return;
    KXUtils::showMervoCrossInterstitial();
    if (!wait) return;
    s_videoAdsPlaying = true;
    KXUtils::delayExecute(s_videoAdsWait, [](float) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VIDEO_CLOSED_EVENT);
    });
}
