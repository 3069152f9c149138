#pragma once

#include <string>

// The interface language: the engine's language code, persisted as "LanguageType", and the name the
// tables compare.
class ConfigLanguageSetting {
public:
    static ConfigLanguageSetting* instance();
    // Deletes the singleton; the next instance() reads the store again.
    static void release();

    int getCurLanguage() const { return m_curLanguage; }
    std::string getCurLanguageName() const { return m_curLanguageName; }

    // Stores the code, flushes the store and switches; tables rebuild at their next InitData.
    void setCurLanguage(int code);
    // Takes the stored code, or the device language when none is stored; stores nothing.
    int queryUsedLanguage();

    static std::string calcLanguageName(int code);

    static const char* const STORE_KEY;

private:
    ConfigLanguageSetting() = default;
    void apply(int code);

    std::string m_curLanguageName;
    int m_curLanguage = 0;

    static ConfigLanguageSetting* s_pInstance;
};
