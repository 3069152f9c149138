/*
 * Implements the scene names, the rating prompts and the thin advertising and sign-in wrappers
 * over KXUtils. Names and numbers convert both ways through one table, with a "P" and digits form
 * for numbers it lacks. Both rating calls look up the same store link row and do nothing without
 * it.
 */
#include "game/common/Common.h"

#include "game/config/CommonTemplate.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const s_rateShownKey = "first_rate_show";
const char* const s_storeLinkKey = "Google:THIS_APP_STORE_URL";

// The app's store link, null when the table has none.
const CommonTemplate* storeLink() { return ConfigDataTemplate<CommonTemplate>::row(s_storeLinkKey); }

// Scene names by number; built on first use, never changed.
const std::map<GameNumber, std::string>& gameNames() {
    // Numbers 10 and 11 have no entry, so getGameName builds theirs: GameNumber_GuestDress becomes
    // "P010".
    static const std::map<GameNumber, std::string> names = {
        {GameNumber_PrincessDress, "P001Dorradress"}, {GameNumber_GuestSelect, "P002_Select"},
        {GameNumber_Makeup, "P003Makeup"},            {GameNumber_Nail, "P004Nail"},
        {GameNumber_GuitarChoice, "P005"},            {GameNumber_MusicStage, "P006"},
        {GameNumber_Title, "P007Welcome"},            {GameNumber_Unused8, "P008"},
        {GameNumber_Hub, "P009Main"},
    };
    return names;
}

} // namespace

std::string Common::getGameName(GameNumber number) {
    auto it = gameNames().find(number);
    if (it != gameNames().end()) return it->second;
    return KXUtils::stringAddInt("P", number, 3);
}

GameNumber Common::getGameNumber(const std::string& name) {
    for (const auto& entry : gameNames()) {
        if (entry.second == name) return entry.first;
    }
    int number = 0;
    // Skips the first character and stops at the first non-digit: "P011" gives 11, "P005_02" gives
    // 5 and an empty name gives 0. The bound on number ends the loop at six significant digits,
    // before an int can overflow.
    for (std::size_t i = 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (name[i] - '0');
    return static_cast<GameNumber>(number);
}

bool Common::isIphoneX() { return KXUtils::getDeviceType() == "iPhoneX"; }

void Common::showFirstTimeRate() {
    auto* store = engine::UserDefault::getInstance();
    if (store->getIntegerForKey(s_rateShownKey, 0) != 0) return;
    const CommonTemplate* link = storeLink();
    // Returns before the key is written, so a missing link does not use up the single prompt.
    if (!link) return;
    KXUtils::firstTimeRating(nullptr, "", link->value.c_str());
    store->setIntegerForKey(s_rateShownKey, 1);
    store->flush();
}

void Common::directJumpRate() {
    if (const CommonTemplate* link = storeLink()) KXUtils::openURL(link->value.c_str(), false);
}

void Common::showAds(bool top) {
    KXUtils::showAds("", '5', -2, top ? -1 : -2, 0, 0, KX_ALIGNMENT_SCREEN, engine::Vec2(0.0f, 0.0f));
}

// showAds(true) passes -1 as the position, so a last position of -1 keeps the banner at the top;
// any other value puts it at the bottom.
void Common::showAds() { showAds(KXUtils::getAdsLastPosY() == -1); }

engine::Size Common::getAdsSize() { return KXUtils::getAdsSize('5'); }

void Common::showChartBoost(KXChartboostLocation location, bool force, bool force2) {
    KXUtils::showChartboost(1, force, force2, location);
}

void Common::showChartBoostOnPlayButton(bool flag) { KXUtils::showChartboostOnPlayButton(flag, true, true, 1); }

void Common::showHuaweiSignInButton() { KXUtils::callaction_void(KXAction::SHOW_SIGN_IN_BUTTON, ""); }

void Common::hideHuaweiSignInButton() { KXUtils::callaction_void(KXAction::HIDE_SIGN_IN_BUTTON, ""); }

// Relies on the enum order: 1 to 6 pass, while the title, the hub, GameNumber_GuestDress (10) and
// GameNumber_GuitarDecorate (11) do not.
bool Common::isNeedShowCharboost(GameNumber number) {
    return number >= GameNumber_PrincessDress && number <= GameNumber_MusicStage;
}
