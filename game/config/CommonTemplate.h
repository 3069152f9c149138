#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// The application's own settings for the platform and sharing, keyed "Google:" + a name.
struct CommonTemplate {
    std::string key;
    std::string value;

    // Builds the Chinese set for "Chinese", the other set for every other language; the store links ask
    // the platform for the package's channel and the store name at every build.
    static void InitData();
    // The value of the row with the full key ("Google:THIS_APP_ID"); empty when the table has none.
    static std::string commonText(const std::string& key);
};
