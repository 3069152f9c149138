#pragma once

#include <functional>
#include <string>

// The device and store queries the tables need from the platform bridge, behind replaceable functions.
// The defaults answer from the desktop: the device language from the locale environment, no channel
// suffix, no store name.
class ConfigPlatformQueries {
public:
    using LanguageQuery = std::function<int()>;
    using PackageNameQuery = std::function<std::string(const std::string& base)>;
    using StoreNameQuery = std::function<std::string()>;

    // The device language as an engine language code.
    static int deviceLanguage();
    // The base package name followed by the channel's suffix.
    static std::string fullPackageName(const std::string& base);
    // The store name the platform reports ("" when unknown).
    static std::string platformStoreName();

    // An empty function restores the default.
    static void setDeviceLanguageQuery(LanguageQuery query);
    static void setFullPackageNameQuery(PackageNameQuery query);
    static void setPlatformStoreNameQuery(StoreNameQuery query);

    // The language code of a locale text such as "fr_FR.UTF-8"; English for unknown ones.
    static int languageOfLocale(const std::string& locale);
};
