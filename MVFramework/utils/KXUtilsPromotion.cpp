/*
 * Packs requests for promotion, rating, offer wall and web pages into text and sends them to the
 * platform by action code. Separators differ by action, commas in some and "|||" in others, so a
 * new field must follow the style of its own request. Button positions and sizes are turned from
 * design into runtime units before sending, while the feed list sends its numbers as given.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXRequestText.h"
#include "MVFramework/bridge/KXSettings.h"
#include "engine/base/Log.h"

#include <cstring>

using Text = KXRequestText;

// ---- cross promotion

void KXUtils::showMervoCrossInterstitial() {
    engine::Log::debug("KXUtils", "%s: %s", "showMervoCrossInterstitial", "KXUtils::showMervoCrossInterstitial Play Ads");
    callaction_void(KXAction::SHOW_CROSS_INTERSTITIAL, "");
}

void KXUtils::showFeedList(float x, float y, float w, float h) {
    // Two decimals each, so 1, 2.5, 30 and 40 become "1.00|||2.50|||30.00|||40.00".
    callaction_void(KXAction::SHOW_FEED_LIST, Text::format("%.2f|||%.2f|||%.2f|||%.2f", x, y, w, h).c_str());
}

void KXUtils::hideFeedList() { callaction_void(KXAction::HIDE_FEED_LIST, ""); }

// ---- more games

void KXUtils::showMoreGameButton(int x, int y, int w, int h, const char* text1, const char* text2,
                                 KXAlignment alignment, char kind) {
    // A negative x or y is sent as it is, without scaling or origin: -1 stays -1, while 100 at
    // scale 2 and origin 0 becomes 200.
    if (x >= 0) x = design2RuntimeX(x, alignment);
    if (y >= 0) y = design2RuntimeY(y, alignment);
    // Seven fields in all once the two texts follow; showMoreGameButtonNew sends five under the
    // same action code.
    std::string text = Text::format("%d,%d,%d,%d,%c", x, y, design2RuntimeW(w), design2RuntimeH(h), kind);
    text += ',';
    text += Text::orEmpty(text1);
    text += ',';
    text += Text::orEmpty(text2);
    callaction_void(KXAction::SHOW_MORE_GAME_BUTTON, text.c_str());
}

void KXUtils::showMoreGameButtonNew(int w, int h, int hAlign, int vAlign, bool flag) {
    auto edge = [](int a) { return a == KX_ALIGNMENT_NEAR_EDGE || a == KX_ALIGNMENT_FAR_EDGE; };
    // Alignments arrive as plain int, so any value but the two edges is turned away here and
    // nothing is sent.
    if (!edge(hAlign) || !edge(vAlign)) {
        engine::Log::debug("KXUtils", "%s: %s", "showMoreGameButtonNew",
                           "Wrong Alignment Parameter for showMoreGameButtonNew.");
        return;
    }
    std::string text =
        Text::format("%d,%d,%d,%d,%d", design2RuntimeW(w), design2RuntimeH(h), hAlign, vAlign, flag ? 1 : 0);
    callaction_void(KXAction::SHOW_MORE_GAME_BUTTON, text.c_str());
}

void KXUtils::hideMoreGameButton() { callaction_void(KXAction::HIDE_MORE_GAME_BUTTON, ""); }

void KXUtils::setMoreGameFolder(const char* folder) { callaction_void(KXAction::SET_MORE_GAME_FOLDER, folder); }

void KXUtils::showMoreGameDialog(const char* text1, const char* text2) {
    callaction_void(KXAction::SHOW_MORE_GAME_DIALOG, Text::join(",", {text1, text2}).c_str());
}

void KXUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) {
    callaction_void(KXAction::SET_MORE_GAME_DIALOG_CLICK_CALLBACK, Text::flag(enabled));
}

void KXUtils::setMoreGameEventCallbackEnabled() { callaction_void(KXAction::SET_MORE_GAME_EVENT_CALLBACK, ""); }

void KXUtils::updateMoreGameData(const char* folder, bool flag, const char* appId) {
    // Null is tested before the pointer is read. The message does not end the call; checkStarted
    // alone decides whether the update goes out.
    if (!appId || !*appId || std::strcmp(appId, "debug_appid") == 0) showMessage("ERROR", "please set APPID");
    if (!checkStarted("updateMoreGameData")) return;
    callaction_void(KXAction::UPDATE_MORE_GAME_DATA, Text::join(",", {folder, Text::flag(flag), appId}).c_str());
}

// ---- offer wall

bool KXUtils::isOfferwallReady() { return callaction_retstr(KXAction::IS_OFFERWALL_READY, "") == "1"; }

void KXUtils::showOfferwall() { callaction_void(KXAction::SHOW_OFFERWALL, ""); }

void KXUtils::checkOfferwallRewardOnStartup() { callaction_void(KXAction::CHECK_OFFERWALL_REWARD, ""); }

// ---- rating

void KXUtils::callRating(bool prompt, const char* text1, const char* text2, const char* text3, bool flag) {
    // Both rating requests carry the same four fields; prompt picks only the action code.
    int code = prompt ? KXAction::PROMPT_FOR_RATING : KXAction::CHECK_RATING_ON_STARTUP;
    callaction_void(code, Text::join(",", {text1, text2, text3, Text::flag(flag)}).c_str());
}

void KXUtils::checkRatingOnStartup(const char* text1, const char* text2, const char* text3, bool flag) {
    callRating(false, text1, text2, text3, flag);
}

void KXUtils::promptForRating(const char* text1, const char* text2, const char* text3, bool flag) {
    callRating(true, text1, text2, text3, flag);
    umengEvent0("initiativeRate");
}

void KXUtils::firstTimeRating(const char* text1, const char* text2, const char* text3) {
    std::string channel = getMervoChannel();
    // These two channels have an action of their own, without a flag; on others the startup check
    // is sent with the flag false.
    if (channel == "GOOGLE_PLAY" || channel == "CAFE_BAZAAR") {
        callaction_void(KXAction::FIRST_TIME_RATING, Text::join(",", {text1, text2, text3}).c_str());
        return;
    }
    callRating(false, text1, text2, text3, false);
}

void KXUtils::setRateClickCallbackEnabled(bool enabled) {
    callaction_void(KXAction::SET_RATE_CLICK_CALLBACK, Text::flag(enabled));
}

// ---- web pages

void KXUtils::openURL(const char* address, bool inApp) {
    std::string text = Text::orEmpty(address);
    // The mark is added only for inApp; otherwise the address goes out alone.
    if (inApp) text += "|||1";
    callaction_void(KXAction::OPEN_URL, text.c_str());
}

void KXUtils::openMorlenda(const char* address) {
    // Only null falls back to the settings; an empty string is passed on. The fallback's c_str()
    // is taken inside the call, so even a string returned by value would live until openURL ends.
    openURL(address ? address : KXSettings::getMorlendaAddress().c_str(), false);
}
