#pragma once

// Settings of this build of the application.
class BuildSettings {
public:
    // Eight-digit date and four lower-case letters.
    static const char* const APP_ID;
    // The base package name; the channel's suffix follows it in the full name.
    static const char* const BASE_PACKAGE_NAME;
    // Prefix of the store app's details link (market scheme).
    static const char* const STORE_LINK_PREFIX;
    // Prefix of the store's web details page.
    static const char* const STORE_WEB_LINK_PREFIX;
    // Web link used where the store has no details page for the app.
    static const char* const PLACEHOLDER_STORE_LINK;
    static const char* const FEEDBACK_EMAIL;
    static const char* const CONTEST_EMAIL;
    // The album page the framework opens when it is given no address.
    static const char* const ALBUM_PAGE_ADDRESS;
    // The maker's page of the award and for-parents dialogs.
    static const char* const MAKER_PAGE_ADDRESS;
    // The store's search for the maker's apps, shown by the more-games dialog.
    static const char* const MAKER_APPS_SEARCH_LINK;
    // The social network's application id that photos are shared with.
    static const char* const SOCIAL_APP_ID;
    // The maker's privacy-policy page: the Chinese one and the default.
    static const char* const PRIVACY_POLICY_ADDRESS_ZH;
    static const char* const PRIVACY_POLICY_ADDRESS;

    // The developer's jump menu in place of the more-games and for-parents pages; off in the game, the
    // desktop host switches it on with an option.
    static bool isDebugApp();
    static void setDebugApp(bool on);
};
