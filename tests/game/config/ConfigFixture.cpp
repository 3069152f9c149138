#include "tests/game/config/ConfigFixture.h"

#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"

void ConfigFixture::SetUp() {
    EngineFixture::SetUp();
    ConfigPlatformQueries::resetQueries();
    ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
    ConfigLanguageSetting::release();
}

void ConfigFixture::TearDown() {
    ConfigLanguageSetting::release();
    ConfigPlatformQueries::resetQueries();
    EngineFixture::TearDown();
}

void ConfigFixture::useLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }
