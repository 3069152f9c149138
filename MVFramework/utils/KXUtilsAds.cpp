/*
 * Sends advertisement requests to the Java side as an action code plus a text, and reads answers
 * back as text. Banner coordinates go from design to runtime units on the way out, and the banner
 * size comes back the other way. One disabled flag in the shared state holds back the requests
 * that prepare or show advertisements, while hiding and the visibility queries still go through.
 * The startup, resume and play paths share one counter that decides when a Chartboost
 * advertisement is due.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXRequestText.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"


namespace {

const char* const kFirstPlayKey = "isFirstPlay";

} // namespace

bool KXUtils::checkStarted(const char* operation) {
    if (kxUtilsState().m_started) return true;
    // Logged and dropped: the request cannot go out before the service has started.
    engine::Log::debug("KXUtils", "%s: %s", operation, "please call ::start");
    return false;
}

// ---- banner

void KXUtils::showAds(const char* id, char kind, int x, int y, int w, int h, KXAlignment alignment,
                      const engine::Vec2& size) {
    if (!checkStarted("showAds")) return;
    // Stored before the disabled check and before conversion, so getAdsLastPosY gives the design
    // value even when no banner request is sent.
    kxUtilsState().m_adsLastPosY = y;
    if (kxUtilsState().m_adsDisabled) return;
    // Negative positions and empty sizes are codes for the Java side and pass unchanged.
    if (x >= 0) x = design2RuntimeX(x, alignment);
    if (y >= 0) y = design2RuntimeY(y, alignment);
    if (w > 0) w = design2RuntimeW(w);
    if (h > 0) h = design2RuntimeH(h);
    // The size is cut to whole units before it is converted: 10.9 goes in as 10.
    int sizeW = design2RuntimeW(static_cast<int>(size.x));
    int sizeH = design2RuntimeH(static_cast<int>(size.y));
    std::string text = KXRequestText::format("%c,%d,%d,%d,%d,%s,%d,%d", kind, x, y, w, h, KXRequestText::orEmpty(id),
                                             sizeW, sizeH);
    callaction_void(KXAction::SHOW_ADS, text.c_str());
}

void KXUtils::hideAds() { callaction_void(KXAction::HIDE_ADS, ""); }

// Only an exact "Y" counts as visible; an empty answer means false.
bool KXUtils::isAdsVisible() { return callaction_retstr(KXAction::IS_ADS_VISIBLE, "") == "Y"; }

bool KXUtils::isAdsReallyVisible() { return callaction_retstr(KXAction::IS_ADS_REALLY_VISIBLE, "") == "Y"; }

int KXUtils::getAdsLastPosY() { return kxUtilsState().m_adsLastPosY; }

engine::Size KXUtils::getAdsSize(char kind) {
    // The request text must end in a zero, so the single character is wrapped in a two-element
    // array.
    const char text[] = {kind, '\0'};
    float x = 0.0f;
    float y = 0.0f;
    parsePositionCString(callaction_retstr(KXAction::ADS_SIZE, text).c_str(), x, y);
    return engine::Size(runtime2DesignW(static_cast<int>(x)), runtime2DesignH(static_cast<int>(y)));
}

// Sends nothing to Java, so taking down a banner that is already up needs a separate hideAds call.
void KXUtils::setAdsDisabled(bool disabled) { kxUtilsState().m_adsDisabled = disabled; }

bool KXUtils::isAdsDisabled() { return kxUtilsState().m_adsDisabled; }

// ---- full-screen advertisements and interstitials

void KXUtils::prepareAdsFullScreen(const char* text) {
    if (!kxUtilsState().m_adsDisabled) callaction_void(KXAction::PREPARE_ADS_FULL_SCREEN, text);
}

void KXUtils::showAdsFullScreen() {
    if (!kxUtilsState().m_adsDisabled) callaction_void(KXAction::SHOW_ADS_FULL_SCREEN, "");
}

bool KXUtils::isInterstitialReady(KXChartboostLocation) {
    // Java is not asked while advertisements are disabled. The location has no influence on the
    // answer.
    if (kxUtilsState().m_adsDisabled) return false;
    return callaction_retstr(KXAction::IS_INTERSTITIAL_READY, "") == "1";
}

void KXUtils::showChartboost(KXChartboostLocation location) {
    if (!kxUtilsState().m_adsDisabled) callaction_void(KXAction::SHOW_CHARTBOOST, std::to_string(static_cast<int>(location)).c_str());
}

void KXUtils::showChartboost(int interval, bool force1, bool force2, KXChartboostLocation location) {
    ++kxUtilsState().m_chartboostCounter;
    // With interval 3, two calls only count and the third shows and resets to 0. The counter is at
    // least 1 here, so an interval of 0 leaves the decision to the force flags. The reset happens
    // even if the disabled flag stops the request.
    if (kxUtilsState().m_chartboostCounter == interval || force1 || force2) {
        showChartboost(location);
        kxUtilsState().m_chartboostCounter = 0;
    }
}

void KXUtils::showChartboostOnAppStartup(bool skip, bool force1, bool force2, int interval) {
    // Leaves before the counter moves, so a first run or a skipped start does not bring the next
    // advertisement closer.
    if (isFirstRunAfterInstall() || skip) return;
    showChartboost(interval, force1, force2, KX_CHARTBOOST_LOCATION_STARTUP);
}

void KXUtils::showChartboostOnAppResume(bool force1, bool force2, int interval) {
    showChartboost(interval, force1, force2, KX_CHARTBOOST_LOCATION_RESUME);
}

void KXUtils::showChartboostOnPlayButton(bool, bool force1, bool force2, int interval) {
    if (!canClick("playClick", 3000)) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A missing key reads as true, which marks the first play. That press shows nothing and does
    // not count towards the interval; it only stores false for the presses that follow.
    if (!store->getBoolForKey(kFirstPlayKey, true)) {
        showChartboost(interval, force1, force2, KX_CHARTBOOST_LOCATION_STARTUP);
        return;
    }
    store->setBoolForKey(kFirstPlayKey, false);
    store->flush();
}

void KXUtils::setChartboostParentControlEnabled() { callaction_void(KXAction::SET_CHARTBOOST_PARENT_CONTROL, ""); }
