#pragma once

// What the Java side's answers carry. Codes not listed here go to the stored callback.
namespace KXResult {

constexpr int TYPE_DROP_UNUSED_TEXTURES = 15; // result type: drop textures nothing uses, nothing else

constexpr int QUIT = 16;                  // end the application
constexpr int NAMED_EVENT = 56;           // "name,value": the custom event name with the value
constexpr int MORE_GAME_SHOW = 68;        // "mvMoreGameEvent" "show"
constexpr int MORE_GAME_CLOSE = 69;       // "mvMoreGameEvent" "close"
constexpr int MORE_GAME_SELECTED = 70;    // "mvMoreGameEvent" "selected"
constexpr int RESUME_SOUND = 76;
constexpr int OFFERWALL = 91;             // "mvOfferwallNotifi" with the result type
constexpr int PAUSE_SOUND = 94;
constexpr int RESUME_SOUND_2 = 95;
constexpr int INTERSTITIAL_STARTED = 119; // silence, stop the loop; "_mvGetFreeStartedKXBase", "mvInterstitialStartedNotif"
constexpr int INTERSTITIAL_CLOSED = 120;  // restart the loop, sound back; "mvInterstitialClosedNotif"
constexpr int INTERSTITIAL_FAIL = 121;    // "mvInterstitialFailNotif"
constexpr int ADS_CLICK = 122;            // "mvAdsClick"
constexpr int FEED_LIST_SHOW = 141;       // "mvFeedListShowNotif"
constexpr int FEED_LIST_HIDE = 142;       // "mvFeedListHideNotif"
constexpr int ANDROID_PERMISSION = 6002;  // "mvAndroidPermissionNotif" with the requested list on "Y"

} // namespace KXResult
