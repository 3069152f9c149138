#include "tests/support/GameReset.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/FileUtils.h"
#include "game/common/Common.h"
#include "game/common/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/shell/PBase.h"

namespace testing_support {

void resetGameState() {
    KXUtils::resetState();
    KXSettings::resetToDefaults();
    ConfigPlatformQueries::resetQueries();
    ConfigLanguageSetting::release();
    GameSaveData::destroy();
    PBase::resetLastGame();
    Common::setNotchInsetEnabled(true);
    engine::FileUtils::getInstance()->setSearchPaths({""});
}

} // namespace testing_support
