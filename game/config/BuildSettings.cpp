/*
 * Defines the build's fixed identifiers, mail addresses and link prefixes, and forwards the debug
 * switch to the shared ConfigState. CommonTemplate combines several of these constants into the
 * store links and mail texts of its rows.
 */
#include "game/config/BuildSettings.h"

#include "game/config/ConfigState.h"

const char* const BuildSettings::APP_ID = "20160518dttv";
const char* const BuildSettings::BASE_PACKAGE_NAME = "com.mervogame.velquin";
// This and the web prefix end in "id=", so a package name is appended directly, with no separator.
const char* const BuildSettings::STORE_LINK_PREFIX = "market://details?id=";
const char* const BuildSettings::STORE_WEB_LINK_PREFIX = "https://play.google.com/store/apps/details?id=";
const char* const BuildSettings::PLACEHOLDER_STORE_LINK = "https://www.mervogame.example/velquin";
const char* const BuildSettings::FEEDBACK_EMAIL = "feedback@mervogame.example";
const char* const BuildSettings::CONTEST_EMAIL = "contest@mervogame.example";
const char* const BuildSettings::ALBUM_PAGE_ADDRESS = "https://www.mervogame.example/morlenda";
const char* const BuildSettings::MAKER_PAGE_ADDRESS = "https://www.mervogame.example/parents";
const char* const BuildSettings::SOCIAL_APP_ID = "mervogame.velquin";
const char* const BuildSettings::PRIVACY_POLICY_ADDRESS_ZH = "https://www.mervogame.example/privacy/zh-cn";
const char* const BuildSettings::PRIVACY_POLICY_ADDRESS = "https://www.mervogame.example/privacy";
const char* const BuildSettings::MAKER_APPS_SEARCH_LINK = "market://search?q=pub:Mervo+Game";

// The flag lives in ConfigState, so resetConfigState() also switches it off again.
bool BuildSettings::isDebugApp() { return configState().m_debugApp; }
void BuildSettings::setDebugApp(bool on) { configState().m_debugApp = on; }
