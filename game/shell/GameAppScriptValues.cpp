/*
 * Answers named queries about the game's state as text. Keys that need no scene are handled first;
 * the rest need a scene base under the running scene, and an empty string means there is no value.
 */
#include "game/shell/GameApp.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/common/GameSaveData.h"
#include "game/common/Loading.h"
#include "game/shell/PBase.h"
#include "game/widgets/StarProgressBar.h"

namespace {

// The number of the scene base among the running scene's children; "loading" while a loading screen is
// among them.
std::string runningSceneNumber() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    std::string number;
    for (engine::Node* child : scene->getChildren()) {
        // Returns at once, so a loading screen wins wherever it stands among the children;
        // otherwise the last scene base found gives the number.
        if (dynamic_cast<Loading*>(child)) return "loading";
        if (auto* base = dynamic_cast<PBase*>(child)) number = std::to_string(static_cast<int>(base->getGameNumber()));
    }
    return number;
}

// The scene base among the running scene's children, or null.
PBase* runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    PBase* found = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* base = dynamic_cast<PBase*>(child)) found = base;
    return found;
}

} // namespace

std::string GameApp::scriptValue(const std::string& key) const {
    if (key == "scene") return runningSceneNumber();
    if (key == "hearts") return std::to_string(GameSaveData::getInstance()->getGameHeartCnt());
    if (key == "lastgame") return std::to_string(static_cast<int>(PBase::getLastGame()));
    // The keys below depend on a live scene, so the lookup waits until here.
    PBase* base = runningScene();
    if (!base) return {};
    if (key == "stars") {
        StarProgressBar* bar = base->getStarProgressBar();
        // Without a bar the answer is empty, which keeps it distinct from a count of "0".
        return bar ? std::to_string(bar->getStarCount()) : std::string();
    }
    // Any other key goes to the scene's hook, if one is set.
    return PBase::s_sceneScriptValue ? PBase::s_sceneScriptValue(key) : std::string();
}
