#pragma once

#include "game/shell/PBase.h"

#include "engine/scene/Scene.h"

// A scene of the base with the given number, its services opened up for tests, counting the snapshot
// hooks it sees.
namespace game_shell_test {

class FrameScene : public PBase {
public:
    static FrameScene* create(GameNumber number) {
        auto* scene = new FrameScene(number);
        if (scene->init()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    // The scene in an engine scene, as the registry's factories give it.
    static engine::Scene* createScene(GameNumber number) {
        FrameScene* layer = create(number);
        if (!layer) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }

    GameNumber getGameNumber() override { return m_number; }
    void onSnapshotBefore() override {
        ++m_snapshotsBefore;
        PBase::onSnapshotBefore();
    }

    void onVNextButtonClick() override { ++m_nextClicks; }

    using PBase::createButton;
    using PBase::initSceneJson;
    using PBase::onBackButtonClick;
    using PBase::onHomeButtonClick;

    int m_snapshotsBefore = 0;
    int m_nextClicks = 0;

private:
    explicit FrameScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

} // namespace game_shell_test
