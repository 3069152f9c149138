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
};
