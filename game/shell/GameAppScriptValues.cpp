#include "game/shell/GameApp.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/common/GameSaveData.h"
#include "game/common/Loading.h"
#include "game/shell/PBase.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// The number of the scene base among the running scene's children; "loading" while a loading screen is
// among them.
std::string runningSceneNumber() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    std::string number;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<Loading*>(child)) return "loading";
        if (auto* base = dynamic_cast<PBase*>(child)) number = std::to_string(static_cast<int>(base->getGameNumber()));
    }
    return number;
}

} // namespace

std::string GameApp::scriptValue(const std::string& key) const {
    if (key == "scene") return runningSceneNumber();
    if (key == "hearts") return std::to_string(GameSaveData::getInstance()->getGameHeartCnt());
    if (key == "lastgame") return std::to_string(static_cast<int>(PBase::getLastGame()));
    // The saved guitars: how many slots hold one, and whether the newest picture is in the data folder.
    if (key == "guitars") return std::to_string(engine::UserDefault::getInstance()->getIntegerForKey("guitarNum", 0));
    if (key == "guitarfile")
        return engine::FileUtils::getInstance()->isFileExist(GameSaveData::getInstance()->getGuitarPath()) ? "1" : "0";
    return {};
}
