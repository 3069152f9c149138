#include "tests/support/GameReset.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/common/Common.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/shell/PBase.h"

namespace testing_support {

void resetGameState() {
    KXUtils::resetState();
    // The switches keep the common sounds' records: a run leaves them behind.
    Common::sound.stopAndClearAll();
    KXSettings::resetToDefaults();
    ConfigPlatformQueries::resetQueries();
    ConfigLanguageSetting::release();
    GameSaveData::destroy();
    PBase::resetLastGame();
    Common::setNotchInsetEnabled(true);
    engine::FileUtils::getInstance()->setSearchPaths({""});
    // The store reopens on the writable folder of the next run, not on the one it first opened.
    engine::UserDefault::destroyInstance();
}

} // namespace testing_support
