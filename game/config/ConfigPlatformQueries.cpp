#include "game/config/ConfigPlatformQueries.h"

#include <cstdlib>

ConfigPlatformQueries::LanguageQuery ConfigPlatformQueries::s_languageQuery;
ConfigPlatformQueries::PackageNameQuery ConfigPlatformQueries::s_packageNameQuery;
ConfigPlatformQueries::StoreNameQuery ConfigPlatformQueries::s_storeNameQuery;

int ConfigPlatformQueries::deviceLanguage() {
    if (s_languageQuery) return s_languageQuery();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageOfLocale(value);
    }
    return 0;
}

std::string ConfigPlatformQueries::fullPackageName(const std::string& base) {
    return s_packageNameQuery ? s_packageNameQuery(base) : base;
}

std::string ConfigPlatformQueries::platformStoreName() {
    return s_storeNameQuery ? s_storeNameQuery() : std::string();
}

void ConfigPlatformQueries::setDeviceLanguageQuery(LanguageQuery query) { s_languageQuery = std::move(query); }
void ConfigPlatformQueries::setFullPackageNameQuery(PackageNameQuery query) { s_packageNameQuery = std::move(query); }
void ConfigPlatformQueries::setPlatformStoreNameQuery(StoreNameQuery query) { s_storeNameQuery = std::move(query); }

void ConfigPlatformQueries::resetQueries() {
    s_languageQuery = nullptr;
    s_packageNameQuery = nullptr;
    s_storeNameQuery = nullptr;
}

int ConfigPlatformQueries::languageOfLocale(const std::string& locale) {
    static const struct {
        const char* prefix;
        int code;
    } codes[] = {{"en", 0}, {"zh", 1}, {"fr", 2}, {"it", 3}, {"de", 4},  {"es", 5},
                 {"ru", 7}, {"ko", 8}, {"ja", 9}, {"hu", 10}, {"pt", 11}, {"ar", 12}};
    const std::string lang = locale.substr(0, 2);
    for (const auto& entry : codes)
        if (lang == entry.prefix) return entry.code;
    return 0;
}
