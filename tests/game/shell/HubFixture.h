#pragma once

#include "tests/game/shell/ShellFixture.h"

#include "MVFramework/utils/KXUtils.h"

#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "game/common/flow/PLoader.h"
#include "game/shell/SceneState.h"
#include "game/shell/hub/P009.h"
#include "game/shell/hub/TNMapLayer.h"

#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/layer/KXLayer.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace game_shell_test {

// The hub over the built resources at the design resolution, with the six mini-games registered as
// plain layers named "scene_<n>" (in place of the game's scenes when the program launched the game
// first), so a switch from the hub can be followed to its end.
class HubFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        director()->setDesignResolutionSize(1663, 768, engine::DesignResolution::Policy_e::NO_BORDER);
        registerMiniGames();
        // The real hub, whatever an earlier test registered under its number.
        PLoader::unregisterLoader(GameNumber_Hub);
        P009::registerScene();
        resetSceneState();
        resetFlowState();
        MVToolbar::setBackKeyEnabled(true);
        // Today's gift is taken: the entry goes straight to the princess.
        GameSaveData::getInstance()->setDailybonusDate(KXUtils::getSystemYMD());
    }

    void TearDown() override {
        resetSceneState();
        resetFlowState();
        MVToolbar::setBackKeyEnabled(true);
        ShellFixture::TearDown();
    }

    static void registerMiniGames() {
        for (int n = 1; n <= 6; ++n) {
            PLoader::unregisterLoader(static_cast<GameNumber>(n));
            PLoader::registerLoader(
                static_cast<GameNumber>(n),
                [n](void*) -> engine::Node* {
                    KXLayer* layer = KXLayer::create();
                    layer->setName("scene_" + std::to_string(n));
                    return layer;
                },
                nullptr);
        }
    }

    // A new hub, run as the director's scene and entered.
    P009* showHub() {
        auto* hub = static_cast<P009*>(P009::createSceneNode(nullptr));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(hub);
        if (director()->getRunningScene()) director()->replaceScene(scene);
        else director()->runWithScene(scene);
        step(1);
        return hub;
    }

    // A hub whose entry has ended: the map and the areas take touches.
    P009* showUsableHub() {
        P009* hub = showHub();
        stepSeconds(P009::PRINCESS_DELAY + 0.1f);
        EXPECT_TRUE(hub->areAreasEnabled());
        return hub;
    }

    // The world point at the centre of a node's content.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The loading screen in the running scene, or null.
    Loading* runningLoading() const {
        engine::Scene* scene = director()->getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* loading = dynamic_cast<Loading*>(child)) return loading;
        return nullptr;
    }

    // The number of the mini-game the running scene shows, 0 when none.
    int arrivedGame() const {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return 0;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* base = dynamic_cast<PBase*>(child)) {
                const int number = base->getGameNumber();
                if (number >= 1 && number <= 6) return number;
            }
            const std::string& name = child->getName();
            if (name.rfind("scene_", 0) == 0) return std::atoi(name.c_str() + 6);
        }
        return 0;
    }
};

} // namespace game_shell_test
