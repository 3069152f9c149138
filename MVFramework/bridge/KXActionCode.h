#pragma once

// The actions the program sends to the Java side, with the text each carries. V: no answer; C: the answer
// comes back through the stored callback; R: the Java side returns a text. Fields in italics in the
// operations become the values named here; "1"/"0" is a flag; [..] is left out when missing.
namespace KXAction {

constexpr int OPEN_URL = 1;                        // V address, then "|||1" to open inside the app
constexpr int SEND_EMAIL = 2;                      // V to|subject|body|attachment (empty fields keep their "|")
constexpr int MESSAGE_YES_NO = 3;                  // C [title|]message; tag: the caller's
constexpr int SYSTEM_ALBUM_FOLDER = 5;             // R album name -> the album's folder path
constexpr int MESSAGE = 7;                         // C [title|]message; tag -1, empty callback
constexpr int SHARE_PHOTO = 8;                     // V account id|picture path|text
constexpr int SHOW_ADS = 12;                       // V kind,x,y,w,h,id,size width,size height
constexpr int HIDE_ADS = 13;                       // V empty
constexpr int SPLASH_DONE = 14;                    // V empty
constexpr int EXIT_PROMPT = 16;                    // V empty (back key of the title, menu key)
constexpr int REGISTER_PICTURE = 17;               // V picture file path; always followed by REFRESH_GALLERY
constexpr int APP_VERSION = 18;                    // R empty -> the app's version text
constexpr int SHOW_MORE_GAME_BUTTON = 19;          // V x,y,w,h,kind,text1,text2  or  w,h,h-align,v-align,flag
constexpr int HIDE_MORE_GAME_BUTTON = 20;          // V empty
constexpr int UPDATE_MORE_GAME_DATA = 21;          // V folder,"1"/"0",app id
constexpr int CHECK_RATING_ON_STARTUP = 22;        // V text1,text2,text3,"1"/"0"
constexpr int PROMPT_FOR_RATING = 23;              // V text1,text2,text3,"1"/"0"
constexpr int SET_MORE_GAME_FOLDER = 24;           // V folder
constexpr int SHOW_MORE_GAME_DIALOG = 25;          // V text1,text2
constexpr int MESSAGE_3_BUTTON = 27;               // C [title]|message|button1[|button2][|button3]; tag: the caller's
constexpr int FOLDER_FILES = 28;                   // R path|suffix -> names, each followed by "|"
constexpr int SHOW_AWARD_DIALOG = 29;              // V text|page address
constexpr int SELECT_PHOTO = 30;                   // C text|5 flags "1"/"0" joined by "|"|extra; answer: picture path
constexpr int SHOW_CHARTBOOST = 31;                // V location in decimal
constexpr int BACK_PRESSED = 32;                   // R empty -> "1..." when the Java side took the back key
constexpr int DEVICE_TYPE = 33;                    // R empty -> device type
constexpr int REFRESH_GALLERY = 34;                // V empty
constexpr int IS_ADS_VISIBLE = 36;                 // R empty -> "Y" when the banner is visible
constexpr int TEMPORARY_FOLDER = 40;               // R empty -> a folder path
constexpr int PREPARE_ADS_FULL_SCREEN = 41;        // V the caller's text
constexpr int SHOW_ADS_FULL_SCREEN = 42;           // V empty
constexpr int ANALYTICS_EVENT = 43;                // V event name[,parameter]...
constexpr int TALKING_START_RECORD = 45;           // C "%f,%f,%f,%c,%f"; tag: the caller's
constexpr int TALKING_STOP_RECORD = 46;            // V empty
constexpr int TALKING_START_PLAY_LAST = 47;        // C "%f"; tag: the caller's
constexpr int TALKING_STOP_PLAYING = 48;           // V "1"/"0"
constexpr int CLEAR_LOCAL_NOTIFICATIONS = 49;      // V empty
constexpr int ADD_LOCAL_NOTIFICATION = 50;         // V message|seconds ("%f")|"1"/"0"|extra
constexpr int IS_ADS_REALLY_VISIBLE = 57;          // R empty -> "Y" when the banner is on screen
constexpr int SHOW_FOR_PARENT_DIALOG = 63;         // V text|page address
constexpr int IS_NETWORK_AVAILABLE = 64;           // R empty -> "Y"
constexpr int PLATFORM_STORE_NAME = 78;            // R empty -> store name
constexpr int IS_MORE_GAME_ENABLED = 79;           // R empty -> "0" for off, anything else on
constexpr int SYSTEM_UPTIME = 80;                  // R empty -> decimal integer
constexpr int SET_MORE_GAME_DIALOG_CLICK_CALLBACK = 83; // V "1"/"0"
constexpr int SET_RATE_CLICK_CALLBACK = 86;        // V "1"/"0"
constexpr int SET_MORE_GAME_EVENT_CALLBACK = 89;   // V empty; switches on the reports 68 to 70
constexpr int PLAY_VIDEO = 90;                     // C file|extra|x,y,w,h|x,y,w,h; tag 0
constexpr int SHOW_OFFERWALL = 92;                 // V empty
constexpr int IS_OFFERWALL_READY = 93;             // R empty -> "1" when ready
constexpr int CHECK_OFFERWALL_REWARD = 96;         // V empty
constexpr int SET_CHARTBOOST_PARENT_CONTROL = 97;  // V empty
constexpr int ADS_SIZE = 102;                      // R kind (one character) -> {w,h} in device pixels
constexpr int IS_WIFI_AVAILABLE = 104;             // R empty -> "Y"
constexpr int DEVICE_OS_FULLNAME = 106;            // R empty -> operating system name
constexpr int ANALYTICS_DEVICE_TYPE = 107;         // R empty -> device type as the analytics service names it
constexpr int SHOW_VERIFICATION_DIALOG = 108;      // V a decimal number (or empty)
constexpr int LOCALIZED_STRING = 114;              // R key -> localized text
constexpr int SHOW_SIGN_IN_BUTTON = 115;           // V empty
constexpr int HIDE_SIGN_IN_BUTTON = 116;           // V empty
constexpr int PLAY_VIBRATE = 117;                  // V empty
constexpr int IS_INTERSTITIAL_READY = 118;         // R empty -> "1" when ready
constexpr int FIRST_TIME_RATING = 124;             // V text1,text2,text3
constexpr int DISTRIBUTION_CHANNEL = 126;          // R empty -> channel name
constexpr int PLAY_UI_IMPACT = 133;                // V a decimal number
constexpr int SHOW_CROSS_INTERSTITIAL = 135;       // V empty
constexpr int SET_NATIVE_ANDROID_VERSION = 136;    // R version ("%d") -> "Y" when the newer rules apply
constexpr int SHOW_FEED_LIST = 139;                // V "%.2f|||%.2f|||%.2f|||%.2f"
constexpr int HIDE_FEED_LIST = 140;                // V empty
constexpr int HAS_ANDROID_PERMISSION = 6000;       // R permission list -> "Y" when granted
constexpr int REQUEST_ANDROID_PERMISSION = 6001;   // V permission list; the outcome comes back as 6002
constexpr int TITLE_CLOSURE = 7000;                // V empty

} // namespace KXAction
