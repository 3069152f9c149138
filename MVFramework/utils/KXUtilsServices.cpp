/*
 * Turns calls for network state, analytics, vibration, voice, video, local notifications and the
 * back key into platform actions. Each method packs its arguments into one text, sends it with an
 * action code through the callaction functions and, for queries, interprets the text that comes
 * back. The separators and the order of the fields are the contract with the receiver, so they
 * must change on both sides together. No state is kept here.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXRequestText.h"

using Text = KXRequestText;

namespace {

// "x,y,w,h" in pixels, measured from the near edges.
std::string pixelRect(const engine::Rect& r) {
    // Coordinates are cut to whole design units before the conversion, so 10.9 is converted as 10.
    // Only the position takes an alignment; width and height are plain lengths.
    return Text::format("%d,%d,%d,%d", KXUtils::design2RuntimeX(static_cast<int>(r.origin.x), KX_ALIGNMENT_NEAR_EDGE),
                        KXUtils::design2RuntimeY(static_cast<int>(r.origin.y), KX_ALIGNMENT_NEAR_EDGE),
                        KXUtils::design2RuntimeW(static_cast<int>(r.size.width)),
                        KXUtils::design2RuntimeH(static_cast<int>(r.size.height)));
}

} // namespace

// ---- network

bool KXUtils::isNetworkAvailable() { return callaction_retstr(KXAction::IS_NETWORK_AVAILABLE, "") == "Y"; }

// As above, only the exact answer "Y" counts as yes, so an empty answer means no network.
bool KXUtils::isWifiNetworkAvailable() { return callaction_retstr(KXAction::IS_WIFI_AVAILABLE, "") == "Y"; }

// ---- analytics

void KXUtils::umengEvent(const char* event, std::initializer_list<const char*> parameters) {
    std::string text = Text::orEmpty(event);
    for (const char* parameter : parameters) {
        // A null ends the list: event "e" with {"a", null, "b"} sends "e,a". An empty string does
        // not end it and still adds its comma.
        if (!parameter) break;
        text += ',';
        text += parameter;
    }
    callaction_void(KXAction::ANALYTICS_EVENT, text.c_str());
}

void KXUtils::umengEvent0(const char* event) { umengEvent(event, {}); }

void KXUtils::umengEvent1(const char* event, const char* parameter) { umengEvent(event, {parameter}); }

std::string KXUtils::getVantorStyleDeviceType() { return callaction_retstr(KXAction::ANALYTICS_DEVICE_TYPE, ""); }

// ---- vibration

void KXUtils::playVibrateEffect() { callaction_void(KXAction::PLAY_VIBRATE, ""); }

void KXUtils::playUIImpactFeedback(int style) {
    callaction_void(KXAction::PLAY_UI_IMPACT, std::to_string(style).c_str());
}

// ---- voice

void KXUtils::talkingStartRecord(float a, float b, float c, bool flag, float d, int tag,
                                 const ActionCallback& callback) {
    // The values 1, 2.5, 0, true and 3 give "1.000000,2.500000,0.000000,1,3.000000".
    std::string text = Text::format("%f,%f,%f,%c,%f", a, b, c, flag ? '1' : '0', d);
    callaction_void_callback(KXAction::TALKING_START_RECORD, tag, text.c_str(), callback);
}

void KXUtils::talkingStopRecord() { callaction_void(KXAction::TALKING_STOP_RECORD, ""); }

void KXUtils::talkingStartPlayLast(float x, int tag, const ActionCallback& callback) {
    callaction_void_callback(KXAction::TALKING_START_PLAY_LAST, tag, Text::format("%f", x).c_str(), callback);
}

void KXUtils::talkingStopPlaying(bool flag) { callaction_void(KXAction::TALKING_STOP_PLAYING, Text::flag(flag)); }

// ---- video

void KXUtils::playVideo(const char* file, const ActionCallback& callback, const char* extra, const engine::Rect& r1,
                        const engine::Rect& r2) {
    // The c_str() pointers belong to temporaries that live until the end of this statement, so the
    // joining has to be done within it.
    std::string text = Text::join("|", {file, extra, pixelRect(r1).c_str(), pixelRect(r2).c_str()});
    callaction_void_callback(KXAction::PLAY_VIDEO, 0, text.c_str(), callback);
}

// ---- local notifications

void KXUtils::clearAllLocalNotifications() { callaction_void(KXAction::CLEAR_LOCAL_NOTIFICATIONS, ""); }

void KXUtils::addLocalNotification(const char* message, float seconds, bool flag, const char* extra) {
    // The formatted seconds are a temporary too and must be used up in this same statement.
    std::string text = Text::join("|", {message, Text::format("%f", seconds).c_str(), Text::flag(flag), extra});
    callaction_void(KXAction::ADD_LOCAL_NOTIFICATION, text.c_str());
}

// ---- back key

bool KXUtils::backPressed() {
    std::string answer = callaction_retstr(KXAction::BACK_PRESSED, "");
    // Only the first character is looked at, so longer answers beginning with "1" also count; the
    // emptiness check guards the index.
    return !answer.empty() && answer[0] == '1';
}
