#include "game/GameApp.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/common/flow/Loading.h"
#include "game/common/save/GameSaveData.h"
#include "game/shell/PBase.h"
#include "game/shell/hub/P009.h"
#include "game/widgets/Model.h"
#include "game/widgets/StarProgressBar.h"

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

// The scene base of the running scene, null on the loading screen or without one.
PBase* runningSceneBase() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* base = dynamic_cast<PBase*>(child)) return base;
    return nullptr;
}

// The first visible character on screen named `name`, depth first.
Model* visibleModel(engine::Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* model = dynamic_cast<Model*>(node); model && model->m_name == name) return model;
    for (engine::Node* child : node->getChildren())
        if (Model* found = visibleModel(child, name)) return found;
    return nullptr;
}

// "worn.<character>.<category>": the item index the character on screen wears in the category.
std::string wornValue(const std::string& key) {
    const std::size_t dot = key.find('.', 5);
    if (dot == std::string::npos) return {};
    Model* model = visibleModel(engine::Director::getInstance()->getRunningScene(), key.substr(5, dot - 5));
    return model ? std::to_string(model->getCategorySelectedIndex(key.substr(dot + 1))) : std::string();
}

} // namespace

std::string GameApp::scriptValue(const std::string& key) const {
    if (key == "scene") return runningSceneNumber();
    if (key == "hearts") return std::to_string(GameSaveData::getInstance()->getGameHeartCnt());
    if (key == "stars") {
        PBase* base = runningSceneBase();
        StarProgressBar* bar = base ? base->getStarProgressBar() : nullptr;
        return bar ? std::to_string(bar->getStarCount()) : std::string();
    }
    if (key.rfind("worn.", 0) == 0) return wornValue(key);
    if (key == "lastgame") return std::to_string(static_cast<int>(PBase::getLastGame()));
    // The saved guitars: how many slots hold one, and whether the newest picture is in the data folder.
    if (key == "guitars") return std::to_string(engine::UserDefault::getInstance()->getIntegerForKey("guitarNum", 0));
    if (key == "guitarfile")
        return engine::FileUtils::getInstance()->isFileExist(GameSaveData::getInstance()->getGuitarPath()) ? "1" : "0";
    // The hub's entry steps begun so far, in order, joined by ","; the last of them alone.
    if (key == "hubsteps" || key == "hubstep") {
        auto* hub = dynamic_cast<P009*>(runningSceneBase());
        if (!hub || hub->getEntrySteps().empty()) return {};
        if (key == "hubstep") return hub->getEntrySteps().back();
        std::string steps;
        for (const std::string& step : hub->getEntrySteps()) steps += (steps.empty() ? "" : ",") + step;
        return steps;
    }
    // Values the running scene itself answers ("note" on the music stage, ...).
    PBase* base = runningSceneBase();
    return base ? base->scriptValue(key) : std::string();
}
