/*
 * Clears the config state and language setting once the engine is up, and again before it goes
 * down, so no test inherits another's language; the device language query returns 0.
 */
#include "tests/game/config/ConfigFixture.h"

#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"

void ConfigFixture::SetUp() {
    EngineFixture::SetUp();
    resetConfigState();
    ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
    ConfigLanguageSetting::release();
}

void ConfigFixture::TearDown() {
    ConfigLanguageSetting::release();
    resetConfigState();
    EngineFixture::TearDown();
}

void ConfigFixture::useLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }
