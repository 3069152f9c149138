/*
 * Holds process-wide settings in static members that start with built-in defaults and can be
 * replaced one at a time. The getters return references to those statics, so a caller that keeps
 * one sees later changes. A reset puts every member back, including those the game has set.
 */
#include "MVFramework/bridge/KXSettings.h"

namespace {

// One row per store build; the base package is the one of the channels without a row.
std::vector<KXSettings::PackageSuffix> defaultPackageSuffixes() {
    // Each suffix brings its own leading dot and need not be the channel name in lower case:
    // XIAOMI has ".mi".
    return {
        {"CAFE_BAZAAR", ".bazaar"},   {"AMAZON", ".amazon"},       {"HUAWEI", ".huawei"},
        {"XIAOMI", ".mi"},            {"VIVO", ".vivo"},           {"OPPO", ".nearme.gamecenter"},
        {"SAMSUNG", ".samsung"},      {"TENCENT", ".tencent"},     {"BAIDU", ".baidu"},
        {"QIHOO", ".qihoo"},          {"MEIZU", ".meizu"},         {"LENOVO", ".lenovo"},
        {"ONE_STORE", ".onestore"},   {"MYKET", ".myket"},         {"APTOIDE", ".aptoide"},
        {"YANDEX", ".yandex"},        {"NOKIA", ".nokia"},         {"COOLPAD", ".coolpad"},
        {"ZTE", ".zte"},              {"GIONEE", ".gionee"},       {"AIYOUXI", ".aiyouxi"},
    };
}

const char* const kMorlendaAddress = "https://www.mervogame.example/morlenda";
const char* const kMakerPageAddress = "https://www.mervogame.example/parents";
const char* const kLocalFolderPrefix = "/data/data/";

} // namespace

// Filled by a function call during static initialisation, so static initialisers in other source
// files cannot count on the rows being there yet.
std::vector<KXSettings::PackageSuffix> KXSettings::s_packageSuffixes = defaultPackageSuffixes();
std::string KXSettings::s_morlendaAddress = kMorlendaAddress;
std::string KXSettings::s_socialAppId;
std::string KXSettings::s_makerPageAddress = kMakerPageAddress;
std::string KXSettings::s_localFolderPrefix = kLocalFolderPrefix;

const std::vector<KXSettings::PackageSuffix>& KXSettings::getPackageSuffixes() { return s_packageSuffixes; }

// Replaces the whole table, so rows to be kept must be passed in again.
void KXSettings::setPackageSuffixes(std::vector<PackageSuffix> rows) { s_packageSuffixes = std::move(rows); }

// The match is exact and case-sensitive: "amazon" does not find "AMAZON". The result points into
// the table, so it must not be used after setPackageSuffixes or resetToDefaults.
const KXSettings::PackageSuffix* KXSettings::findPackageSuffix(const std::string& channel) {
    for (const PackageSuffix& row : s_packageSuffixes)
        if (row.channel == channel) return &row;
    return nullptr;
}

const std::string& KXSettings::getMorlendaAddress() { return s_morlendaAddress; }
void KXSettings::setMorlendaAddress(const std::string& address) { s_morlendaAddress = address; }
const std::string& KXSettings::getSocialAppId() { return s_socialAppId; }
void KXSettings::setSocialAppId(const std::string& id) { s_socialAppId = id; }
const std::string& KXSettings::getMakerPageAddress() { return s_makerPageAddress; }
void KXSettings::setMakerPageAddress(const std::string& address) { s_makerPageAddress = address; }
const std::string& KXSettings::getLocalFolderPrefix() { return s_localFolderPrefix; }
void KXSettings::setLocalFolderPrefix(const std::string& prefix) { s_localFolderPrefix = prefix; }

void KXSettings::resetToDefaults() {
    // The rows are built anew, because setPackageSuffixes overwrites the only stored table.
    s_packageSuffixes = defaultPackageSuffixes();
    s_morlendaAddress = kMorlendaAddress;
    s_socialAppId.clear();
    s_makerPageAddress = kMakerPageAddress;
    s_localFolderPrefix = kLocalFolderPrefix;
}
