#include "tests/support/GameReset.h"

#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/hints/HintState.h"
#include "game/common/nodes/ScreenScale.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/config/MessageTemplate.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"

namespace testing_support {

void resetGameState() {
    KXUtils::resetState();
    // The switches keep the common sounds' records: a run leaves them behind.
    Common::sound.stopAndClearAll();
    KXSettings::resetToDefaults();
    resetConfigState();
    ConfigLanguageSetting::release();
    // The message table is read from the resources: the next run may read other files.
    ConfigDataTemplateXml<MessageTemplate>::Release();
    GameSaveData::destroy();
    resetFlowState();
    resetSceneState();
    resetHelperState();
    resetHintState();
    resetScreenScale();
    engine::FileUtils::getInstance()->setSearchPaths({""});
    // The store reopens on the writable folder of the next run, not on the one it first opened.
    engine::UserDefault::destroyInstance();
}

} // namespace testing_support
