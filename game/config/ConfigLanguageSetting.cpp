/*
 * Keeps the current language as a code and a name, which change together in apply(). The first
 * instance() call loads the stored code or asks the platform for the device language. The config
 * tables compare the name with the one they were built for and rebuild when it differs.
 */
#include "game/config/ConfigLanguageSetting.h"

#include "game/config/ConfigPlatformQueries.h"

#include "engine/storage/UserDefault.h"

ConfigLanguageSetting* ConfigLanguageSetting::s_pInstance = nullptr;
const char* const ConfigLanguageSetting::STORE_KEY = "LanguageType";

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_pInstance) {
        s_pInstance = new ConfigLanguageSetting();
        s_pInstance->queryUsedLanguage();
    }
    return s_pInstance;
}

void ConfigLanguageSetting::release() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

void ConfigLanguageSetting::setCurLanguage(int code) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(STORE_KEY, code);
    store->flush();
    apply(code);
}

int ConfigLanguageSetting::queryUsedLanguage() {
    // -1 marks that no code is stored, so it can't serve as a language code.
    int code = engine::UserDefault::getInstance()->getIntegerForKey(STORE_KEY, -1);
    if (code == -1) code = ConfigPlatformQueries::deviceLanguage();
    apply(code);
    return code;
}

void ConfigLanguageSetting::apply(int code) {
    m_curLanguage = code;
    m_curLanguageName = calcLanguageName(code);
}

std::string ConfigLanguageSetting::calcLanguageName(int code) {
    // The position is the language code and must match the codes of languageOfLocale: 1 is Chinese
    // there and here, 12 is Arabic.
    static const char* const names[] = {"English", "Chinese", "French",    "Italian",   "German",
                                        "Spanish", "Default", "Russian",   "Korean",    "Japanese",
                                        "Hungarian", "Portuguese", "Arabic"};
    // A stored code can be out of range, so it is checked before it indexes the array.
    if (code < 0 || code >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "Default";
    return names[code];
}
