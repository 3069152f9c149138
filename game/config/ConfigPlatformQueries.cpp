/*
 * Answers the platform questions of the config code through functions kept in ConfigState, with a
 * desktop answer where none is set. The setters replace these functions, and each query looks them
 * up anew, so a change takes effect at the next call.
 */
#include "game/config/ConfigPlatformQueries.h"

#include "game/config/ConfigState.h"

#include <cstdlib>

int ConfigPlatformQueries::deviceLanguage() {
    if (configState().m_languageQuery) return configState().m_languageQuery();
    // The order follows the usual locale precedence: LC_ALL overrides LC_MESSAGES, which overrides
    // LANG. Empty variables count as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text decides, even when its language is unknown and gives 0.
        if (value && *value) return languageOfLocale(value);
    }
    return 0;
}

std::string ConfigPlatformQueries::fullPackageName(const std::string& base) {
    return configState().m_packageNameQuery ? configState().m_packageNameQuery(base) : base;
}

std::string ConfigPlatformQueries::platformStoreName() {
    return configState().m_storeNameQuery ? configState().m_storeNameQuery() : std::string();
}

void ConfigPlatformQueries::setDeviceLanguageQuery(LanguageQuery query) { configState().m_languageQuery = std::move(query); }
void ConfigPlatformQueries::setFullPackageNameQuery(PackageNameQuery query) { configState().m_packageNameQuery = std::move(query); }
void ConfigPlatformQueries::setPlatformStoreNameQuery(StoreNameQuery query) { configState().m_storeNameQuery = std::move(query); }

int ConfigPlatformQueries::languageOfLocale(const std::string& locale) {
    static const struct {
        const char* prefix;
        int code;
    } codes[] = {{"en", 0}, {"zh", 1}, {"fr", 2}, {"it", 3}, {"de", 4},  {"es", 5},
                 {"ru", 7}, {"ko", 8}, {"ja", 9}, {"hu", 10}, {"pt", 11}, {"ar", 12}};
    // "fr_FR.UTF-8" gives "fr" and so code 2. A shorter text such as "C" is kept whole, matches no
    // prefix and ends as 0.
    const std::string lang = locale.substr(0, 2);
    for (const auto& entry : codes)
        if (lang == entry.prefix) return entry.code;
    return 0;
}
