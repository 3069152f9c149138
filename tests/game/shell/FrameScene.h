#pragma once

#include "game/shell/PBase.h"

#include "game/widgets/Heart.h"
#include "game/widgets/StarProgressBar.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/scene/Scene.h"

#include <vector>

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
        // What the picture about to be taken shows of the frame's own widgets.
        m_widgetsInPhoto.clear();
        for (engine::Node* widget : {static_cast<engine::Node*>(getHeart()), static_cast<engine::Node*>(getStarProgressBar()),
                                     static_cast<engine::Node*>(getHomeButton()), static_cast<engine::Node*>(getCameraButton())})
            if (widget && KXUtils::isVisibleInParent(widget)) m_widgetsInPhoto.push_back(widget);
    }

    void onVNextButtonClick() override { ++m_nextClicks; }

    using PBase::createButton;
    using PBase::initSceneJson;
    using PBase::onBackButtonClick;
    using PBase::onHomeButtonClick;

    int m_snapshotsBefore = 0;
    int m_nextClicks = 0;
    std::vector<engine::Node*> m_widgetsInPhoto;

private:
    explicit FrameScene(GameNumber number) : m_number(number) {}
    GameNumber m_number;
};

} // namespace game_shell_test
