#pragma once

#include "game/config/ConfigPlatformQueries.h"

// What the build and platform settings keep, in one place: the developer's menu switch and the platform
// queries (empty: the desktop defaults). Only their own sources (and tests) include this.
struct ConfigState {
    bool m_debugApp = false;
    ConfigPlatformQueries::LanguageQuery m_languageQuery;
    ConfigPlatformQueries::PackageNameQuery m_packageNameQuery;
    ConfigPlatformQueries::StoreNameQuery m_storeNameQuery;
};

// The one instance, destroyed at exit.
ConfigState& configState();
// Everything back to its start.
void resetConfigState();
