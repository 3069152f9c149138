#pragma once

#include "game/common/Common.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/audio/AudioEngine.h"

namespace testing_support {

// The game's sound world over a fixture: a fresh virtual audio engine and sound service, the device
// language pinned to 0 with the UI language unset; afterwards the sound controller stopped, its throttles
// and the sound table dropped, and all of that put back.
template <class Base>
class GameSoundFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        engine::AudioEngine::destroyInstance();
        KXUtils::resetState();
        resetConfigState();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
    }

    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        resetHelperState();
        ConfigDataTemplate<SoundTemplate>::Release();
        KXUtils::resetState();
        engine::AudioEngine::destroyInstance();
        ConfigLanguageSetting::release();
        resetConfigState();
        Base::TearDown();
    }
};

} // namespace testing_support
