#pragma once

#include <string>
#include <vector>

// Values of the build that the framework needs but does not own: the game fills them at start.
class KXSettings {
public:
    struct PackageSuffix {
        std::string channel; // as the Java side reports it, e.g. "CAFE_BAZAAR"
        std::string suffix;  // what the channel's build carries after the base package, e.g. ".bazaar"
    };

    // The package-suffix table; the first row of a channel wins.
    static const std::vector<PackageSuffix>& getPackageSuffixes();
    static void setPackageSuffixes(std::vector<PackageSuffix> rows);
    // The channel's row; null when it has none.
    static const PackageSuffix* findPackageSuffix(const std::string& channel);

    // The album page opened by KXUtils::openMorlenda without an address.
    static const std::string& getMorlendaAddress();
    static void setMorlendaAddress(const std::string& address);
    // The social network's application id the game shares its pictures with.
    static const std::string& getSocialAppId();
    static void setSocialAppId(const std::string& id);
    // The maker's page the award and for-parents dialogs show.
    static const std::string& getMakerPageAddress();
    static void setMakerPageAddress(const std::string& address);
    // Folders under this prefix are the app's own and are listed directly; others are asked of the Java side.
    static const std::string& getLocalFolderPrefix();
    static void setLocalFolderPrefix(const std::string& prefix);

    // Back to the values the framework ships with.
    static void resetToDefaults();

private:
    static std::vector<PackageSuffix> s_packageSuffixes;
    static std::string s_morlendaAddress;
    static std::string s_socialAppId;
    static std::string s_makerPageAddress;
    static std::string s_localFolderPrefix;
};
